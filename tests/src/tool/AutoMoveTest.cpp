#include "tool/AutoMove.h"

#include <gtest/gtest.h>

#include "rt/Error.h"

namespace {
// A mover kind that only knows how to stop.
class StopOnly : public tool::AutoMove {
public:
    static StopOnly* create(Entity* parent) { return static_cast<StopOnly*>((new StopOnly())->construct(parent)); }
    void stop() override { stopped = true; }
    void init() override { initSpeed = speed; }
    bool stopped = false;
    rt::Float initSpeed = 0;
};
}  // namespace

TEST(tool_AutoMove, KindsAnswerWhatTheyOverrideAndRefuseTheRest) {
    StopOnly* m = StopOnly::create(nullptr);
    EXPECT_EQ(m->initSpeed, 1);  // init runs once speed and parent are set
    m->stop();
    EXPECT_TRUE(m->stopped);
    try {
        m->goto_(3, 4);
        FAIL() << "goto_ answered";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "Not implemented");
    }
    EXPECT_THROW(m->canGoto(0, 0), rt::Error);
    EXPECT_THROW(m->getNextPoint(), rt::Error);
}
