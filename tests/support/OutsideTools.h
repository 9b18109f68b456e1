#pragma once
// Running the outside programs some tests check our files with (the shader validator, the map
// editor): finding one on the PATH, and running a command line for its verdict. Header-only.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vvtest {

// The program's path on the PATH, or "" when it is not installed.
inline std::string onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Runs a shell command line; "" when it succeeds, else what it printed (or that it failed).
inline std::string runCommand(const std::string& cmd) {
    std::FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return "could not run: " + cmd;
    std::string report;
    char buf[512];
    while (std::size_t got = std::fread(buf, 1, sizeof buf, p)) report.append(buf, got);
    int status = pclose(p);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return report.empty() ? "failed: " + cmd : report;
}

}  // namespace vvtest
