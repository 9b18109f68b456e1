# Runs one fuzz target: fresh seeds, then a bounded fuzzing session. Arguments: SEEDS, FUZZER,
# WORK (a folder of its own), SECONDS, MAX_LEN (the largest input), SEED_ARGS (more arguments of
# the seed program, separated by "|").
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)
string(REPLACE "|" ";" seed_args "${SEED_ARGS}")
execute_process(COMMAND ${SEEDS} ${WORK}/corpus ${seed_args} RESULT_VARIABLE seeded)
if(NOT seeded EQUAL 0)
  message(FATAL_ERROR "writing the seed corpus failed: ${seeded}")
endif()
execute_process(COMMAND ${FUZZER} -seed=1 -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
                        -max_len=${MAX_LEN} -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
                RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the fuzz target failed (${fuzzed}); the input that did it is in ${WORK}")
endif()
