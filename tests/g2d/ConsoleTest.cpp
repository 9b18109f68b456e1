#include "g2d/Console.h"

#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/TextInput.h"
#include "g2d/TextInputFixture.h"
#include "g2d/Tile.h"
#include "rt/Error.h"

using namespace textinput;
using g2d::ConsoleArg;

namespace {

class g2d_Console : public LiveScene {
protected:
    void SetUp() override {
        LiveScene::SetUp();
        c = g2d::Console::create(font10(), scene);
        auto* calls = got;
        auto record = [calls](rt::Array<rt::Dyn>* v) {
            rt::String s = u"";
            for (rt::Int i = 0; i < v->length(); i++) {
                rt::Dyn d = (*v)[i];
                if (i > 0) s += u",";
                s += d.kind() == rt::Dyn::Kind::String ? u"'" + d.asString() + u"'" : d.toString();
            }
            calls->push(s);
        };
        using A = g2d::Console;
        c->addCommand(u"echo", rt::String(u"Repeat"), rt::Array<A::Arg*>::of({A::arg(u"text", ConsoleArg::AString())}),
                      record);
        c->addCommand(u"add", std::nullopt,
                      rt::Array<A::Arg*>::of({A::arg(u"a", ConsoleArg::AInt()), A::arg(u"b", ConsoleArg::AInt(), true)}),
                      record);
        c->addCommand(u"scale", std::nullopt, rt::Array<A::Arg*>::of({A::arg(u"s", ConsoleArg::AFloat())}), record);
        c->addCommand(u"flag", std::nullopt, rt::Array<A::Arg*>::of({A::arg(u"on", ConsoleArg::ABool())}), record);
        c->addCommand(u"mode", std::nullopt,
                      rt::Array<A::Arg*>::of({A::arg(u"m", ConsoleArg::AEnum(rt::Array<rt::String>::of({u"slow", u"fast", u"slow"}))),
                                              A::arg(u"n", ConsoleArg::AInt(), true)}),
                      record);
        c->addCommand(u"pair", std::nullopt,
                      rt::Array<A::Arg*>::of({A::arg(u"a", ConsoleArg::AString()), A::arg(u"b", ConsoleArg::AString(), true)}),
                      record);
        c->addCommand(u"boom", std::nullopt, nullptr, [](rt::Array<rt::Dyn>*) { throw rt::Error(u"it broke"); });
        c->addCommand(u"crash", std::nullopt, nullptr,
                      [](rt::Array<rt::Dyn>*) { throw rt::Error(rt::ErrorKind::OutOfRange, u"Index 3 out of range"); });
    }
    // What the line printed, and what the commands it ran received ("|" between calls).
    std::string run(const char16_t* line) {
        testing::internal::CaptureStdout();
        c->runCommand(rt::String::fromUnits(line));
        std::string out = testing::internal::GetCapturedStdout();
        std::string calls = rt::join(got, u"|").toStdString();
        got->clear();
        return calls.empty() ? out : out + "=> " + calls;
    }
    std::string input() const { return c->tf->text.toStdString(); }

    g2d::Console* c = nullptr;
    rt::Array<rt::String>* got = new rt::Array<rt::String>();
};

}  // namespace

TEST_F(g2d_Console, ParsesTheLineIntoTypedArguments) {
    struct Case {
        const char16_t* line;
        const char* result;
    };
    for (Case k : {
             Case{u"/echo hi", "=> 'hi'"},
             Case{u"  echo hi ", "=> 'hi'"},
             Case{u"echo   two  words ", "=> 'two  words'"},     // the rest of the line, as typed
             Case{u"echo \"quoted\"  'x'", "=> '\"quoted\"  'x''"},
             Case{u"add 5", "=> 5,null"},
             Case{u"add -12abc 3 9", "=> -12,3"},                 // digits then anything; extra words ignored
             Case{u"add 0x1F -0x10", "=> 31,-16"},
             Case{u"add 0x1G", "=> 0,null"},                       // not hexadecimal: the decimal 0
             Case{u"add +7\t\t8", "=> 7,8"},
             Case{u"add x", "x should be Int for argument a\n"},
             Case{u"add", "Missing argument a\n"},
             Case{u"scale 1.5", "=> 1.5"},
             Case{u"scale -2e1x", "=> -20"},
             Case{u"scale abc", "abc should be Float for argument s\n"},
             Case{u"flag true", "=> true"},
             Case{u"flag 0", "=> false"},
             Case{u"flag TRUE", "TRUE should be Bool for argument on\n"},
             Case{u"mode slow 2", "=> 'slow',2"},                 // one value although the list names it twice
             Case{u"mode x", "x should be [slow|fast|slow] for argument m\n"},
             Case{u"pair \"a b\" 'c'", "=> 'a b','c'"},
             Case{u"pair \"\" x", "=> '','x'"},
             Case{u"pair \"a b\"", "=> 'a b',''"},                 // the empty last token counts
             Case{u"pair a \"b", "Bad formated string\n"},
             Case{u"nope 1", "Unknown command \"nope\"\n"},
             Case{u"boom", "ERROR it broke\n"},
             Case{u"echo <b>&", "=> '<b>&'"},
             Case{u"<x>", "Unknown command \"&lt;x&gt;\"\n"},  // written HTML-escaped
         })
        EXPECT_EQ(run(k.line), k.result) << rt::String::fromUnits(k.line).toStdString();
    // Each of those lines is in the history, failures included.
    EXPECT_EQ(c->logs->length(), 27);
    EXPECT_EQ((*c->logs)[1].toStdString(), "echo hi");
    // Any other error goes on to the caller.
    EXPECT_THROW(c->runCommand(u"crash"), rt::Error);
}

TEST_F(g2d_Console, HelpListsTheCommandsWithTheirAliasesAndArguments) {
    EXPECT_EQ(run(u"help cls"), "/cls : Clear console\n");
    EXPECT_EQ(run(u"? cls"), "/cls : Clear console\n");
    EXPECT_EQ(run(u"help nope"), "ERROR Command not found \"nope\"\n");
    c->addAlias(u"+", u"add");
    c->addAlias(u"plus", u"add");
    EXPECT_EQ(run(u"?"),
              "/add|+|plus a:Int [b:Int]\n"
              "/boom\n"
              "/cls : Clear console\n"
              "/crash\n"
              "/echo text : Repeat\n"
              "/flag on=0|1\n"
              "/mode m=slow|fast|slow [n:Int]\n"
              "/pair a [b]\n"
              "/scale s:Float\n"
              "/help|? [command] : Show help\n");
    EXPECT_EQ(run(u"+ 1 2"), "=> 1,2");
    // The two built-in commands alone.
    auto* bare = g2d::Console::create(font10());
    testing::internal::CaptureStdout();
    bare->showHelp();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "/cls : Clear console\n/help|? [command] : Show help\n");
    // A command added again replaces the first.
    c->addCommand(u"cls", std::nullopt, nullptr, [](rt::Array<rt::Dyn>*) {});
    EXPECT_EQ(run(u"help cls"), "/cls\n");
}

TEST_F(g2d_Console, EmptyLinesCloseAndClsForgetsTheHistory) {
    c->show();
    for (const char16_t* line : {u"", u"   ", u"/", u" / "}) {
        c->show();
        EXPECT_EQ(run(line), "");
        EXPECT_FALSE(c->isActive());
    }
    EXPECT_EQ(c->logs->length(), 0);
    run(u"echo a");
    run(u"echo b");
    EXPECT_EQ(c->logs->length(), 2);
    run(u"cls");
    EXPECT_EQ(c->logs->length(), 0);
}

TEST_F(g2d_Console, TypingTheShortKeyOpensItAndEnterRunsTheLine) {
    EXPECT_FALSE(c->isActive());
    type("echo x");  // closed: nothing takes the typing
    EXPECT_EQ(input(), "");
    type("/");
    EXPECT_TRUE(c->isActive());
    EXPECT_TRUE(c->tf->interactive->hasFocus());
    EXPECT_EQ(input(), "/");  // the key that opened it is typed too, and dropped when run
    type("echo hi  there");
    testing::internal::CaptureStdout();
    press(ENTER);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(got->length(), 1);
    EXPECT_EQ((*got)[0].toStdString(), "'hi  there'");
    EXPECT_FALSE(c->isActive());
    EXPECT_EQ(input(), "");
    ASSERT_EQ(c->logs->length(), 1);
    // The hidden line lets go of the focus at the next key; typing goes nowhere.
    type("q");
    EXPECT_EQ(input(), "");
    EXPECT_EQ(events->currentFocus, nullptr);
    EXPECT_EQ(c->tf->cursorIndex, -1);
    // Escape closes without running anything.
    type("/");
    type("cls");
    press(ESCAPE);
    EXPECT_FALSE(c->isActive());
    EXPECT_EQ(input(), "");
    EXPECT_EQ(c->logs->length(), 1);
    // Another short key.
    c->shortKeyChar = '!';
    type("/");
    EXPECT_FALSE(c->isActive());
    type("!");
    EXPECT_TRUE(c->isActive());
    // A push elsewhere takes the focus: the console closes.
    push(400, 100);
    EXPECT_FALSE(c->isActive());
}

TEST_F(g2d_Console, UpAndDownWalkTheHistory) {
    for (const char16_t* line : {u"echo one", u"echo two", u"echo three"}) run(line);
    type("/");
    type("ec");
    press(UP);
    EXPECT_EQ(input(), "echo three");
    EXPECT_EQ(c->tf->cursorIndex, 10);
    press(UP);
    press(UP);
    EXPECT_EQ(input(), "echo one");
    press(UP);  // the oldest stays
    EXPECT_EQ(input(), "echo one");
    EXPECT_EQ(c->logIndex, 0);
    press(DOWN);
    EXPECT_EQ(input(), "echo two");
    press(DOWN);
    press(DOWN);  // past the newest: the line that was being typed
    EXPECT_EQ(input(), "/ec");
    EXPECT_EQ(c->tf->cursorIndex, 3);
    EXPECT_EQ(c->logIndex, -1);
    press(DOWN);
    EXPECT_EQ(input(), "/ec");
    // Down without walking the history keeps what is typed.
    type("x");
    press(DOWN);
    EXPECT_EQ(input(), "/ecx");
    // Enter on a line from the history runs it again.
    press(UP);
    press(ENTER);
    ASSERT_EQ(got->length(), 1);
    EXPECT_EQ((*got)[0].toStdString(), "'three'");
    EXPECT_EQ(c->logs->length(), 4);
}

TEST_F(g2d_Console, SpansTheSceneBottomAndListensOnlyWhileInTheScene) {
    frame();
    EXPECT_EQ(c->height, 14);
    EXPECT_EQ(c->get_y(), 600 - 14);
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->bg->tile->width, 800);
    EXPECT_EQ(c->bg->tile->height, 14);
    EXPECT_EQ(c->tf->maxWidth, 800);
    EXPECT_EQ(c->tf->get_x(), 2);
    EXPECT_EQ(c->tf->get_y(), 1);
    rt::Int targets = gcore::Window::inst->eventTargets->length();
    c->remove();
    EXPECT_EQ(gcore::Window::inst->eventTargets->length(), targets - 1);
    type("/");
    EXPECT_FALSE(c->isActive());
    scene->addChild(c);
    EXPECT_EQ(gcore::Window::inst->eventTargets->length(), targets);
    type("/");
    EXPECT_TRUE(c->isActive());
}

TEST_F(g2d_Console, AnOverriddenEventHandlerIsTheOneListening) {
    struct Quiet : g2d::Console {
        static Quiet* make(g2d::Font* f) { return static_cast<Quiet*>((new Quiet())->construct(f, nullptr)); }
        void onEvent(gcore::Event* e) override { heard++; }
        int heard = 0;
    };
    c->remove();
    auto* q = Quiet::make(font10());
    scene->addChild(q);
    type("/");
    EXPECT_FALSE(q->isActive());
    EXPECT_EQ(q->heard, 3);  // the key down, its text and the key up
}
