#include "ui/NewsPanel.h"

#include <cmath>
#include <string>

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "gcore/Pixels.h"
#include "libs/AsyncHttp.h"
#include "libs/HttpFixture.h"
#include "platform/Device.h"
#include "rt/Base64.h"
#include "rt/Clock.h"
#include "rt/Json.h"
#include "src/ui/ScreenFixture.h"
#include "support/LoopbackServer.h"
#include "tool/ControllerAccess.h"
#include "tool/ServerApi.h"

namespace {

constexpr rt::Int KEY_VALIDATE = 65;

std::string okJson(const std::string& body) {
    return httptest::response("200 OK", "Content-Type: application/json\r\n", body);
}

// A PNG picture of w x h, as the Base64 text a news item carries.
std::string pictureOf(rt::Int w, rt::Int h) {
    gcore::Pixels* p = gcore::Pixels::alloc(w, h, gcore::PixelFormat::RGBA);
    for (rt::Int y = 0; y < h; y++)
        for (rt::Int x = 0; x < w; x++) p->setPixel(x, y, static_cast<rt::Int>(0xFF3080C0u));
    return rt::Base64::encode(p->toPNG()).toStdString();
}

// A news panel under a screen of the 1200 x 600 stage, at pixel scale 2, served by a loopback
// server; the validate action on a key; opened addresses recorded instead of a browser.
class ui_NewsPanel : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The server's replies come through main-loop events timed on the real clock.
        rt::Clock::setReal();
        // The engine's reset stopped the main-loop steps of an earlier test's HTTP worker.
        libs::AsyncHttp::WORKER = nullptr;
        Main::ME->pixelScale = 2;
        Main::ME->options->uniqId = u"install-1";
        bindKey(ui::NewsPanel::ACTION_VALIDATE, KEY_VALIDATE);
        host = ui::Process::create(Main::ME);
        host->createRoot();
        ui::NewsPanel::data = rt::Dyn();
        opened = new rt::Array<rt::String>();
        rt::Array<rt::String>* log = opened;
        platform::Device::openUrl = [log](const rt::String& url) {
            log->push(url);
            return true;
        };
    }
    void TearDown() override {
        platform::Device::openUrl = nullptr;
        ui::NewsPanel::data = rt::Dyn();
        tool::ServerApi::HOST = rt::String();
        ScreenTest::TearDown();
    }
    void serveFrom(const vvtest::LoopbackServer& s) {
        tool::ServerApi::HOST = rt::String::fromUtf8("http://127.0.0.1:" + std::to_string(s.port()));
    }
    static void setItem(const std::string& json) { ui::NewsPanel::data = rt::Json::parse(rt::String::fromUtf8(json)); }
    ui::NewsPanel* served(vvtest::LoopbackServer& server) {
        serveFrom(server);
        ui::NewsPanel* p = ui::NewsPanel::create(host);
        bool replied = httptest::pumpUntil([] { return !ui::NewsPanel::data.isNull(); }, 10);
        EXPECT_TRUE(replied);
        return p;
    }
    static rt::Int boxWidth(ui::NewsPanel* p) { return static_cast<rt::Int>(std::ceil(p->flow->calculatedWidth)); }

    ui::Process* host = nullptr;
    rt::Array<rt::String>* opened = nullptr;
};

TEST_F(ui_NewsPanel, ServedItemShowsAtTheTopRightAndLaterPanelsDoNotAskAgain) {
    vvtest::LoopbackServer server(httptest::reply(okJson(R"({"title":"Patch 2","text":"New biome","url":"https://example.invalid/n"})")));
    ASSERT_TRUE(server.ok());
    ui::NewsPanel* p = served(server);
    ASSERT_NE(p->root, nullptr);
    EXPECT_NE(server.requests()[0].find("POST /lastNews"), std::string::npos);
    EXPECT_EQ(p->title->rawText.toStdString(), "Patch 2");
    ASSERT_NE(p->text, nullptr);
    EXPECT_EQ(p->text->rawText.toStdString(), "New biome");
    EXPECT_EQ(p->text->textColor, 0xCCCCCC);
    EXPECT_EQ(p->bmp, nullptr);
    EXPECT_EQ(p->flow->minWidth, 320);
    EXPECT_GE(boxWidth(p), 320);
    EXPECT_EQ(p->root->get_x(), 1200 - boxWidth(p) - 12);
    EXPECT_EQ(p->root->get_y(), 20);

    ui::NewsPanel* later = ui::NewsPanel::create(host);
    ASSERT_NE(later->root, nullptr);
    EXPECT_EQ(later->title->rawText.toStdString(), "Patch 2");
    httptest::pumpFor(0.05);
    EXPECT_EQ(server.connections(), 1);

    // A resize keeps the right edge 6 units from the stage's.
    stage(1000, 600);
    p->onResize();
    EXPECT_EQ(p->root->get_x(), 1000 - boxWidth(p) - 12);
}

TEST_F(ui_NewsPanel, ErrorLeavesNothingShownAndTheNextPanelAsksAgain) {
    vvtest::LoopbackServer server(httptest::reply(okJson(R"({"error":"closed"})")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    ui::NewsPanel* p = ui::NewsPanel::create(host);
    ASSERT_TRUE(httptest::pumpUntil([&server] { return server.connections() >= 1; }));
    httptest::pumpFor(0.2);
    EXPECT_TRUE(ui::NewsPanel::data.isNull());
    EXPECT_EQ(p->root, nullptr);
    ui::NewsPanel::create(host);
    EXPECT_TRUE(httptest::pumpUntil([&server] { return server.connections() >= 2; }));
}

TEST_F(ui_NewsPanel, ReplyAfterThePanelIsGoneIsKeptForTheNext) {
    vvtest::LoopbackServer server(httptest::reply(okJson(R"({"title":"Late"})")));
    ASSERT_TRUE(server.ok());
    serveFrom(server);
    ui::NewsPanel* p = ui::NewsPanel::create(host);
    p->destroy();
    frames(1);
    ASSERT_TRUE(httptest::pumpUntil([] { return !ui::NewsPanel::data.isNull(); }));
    EXPECT_EQ(p->root, nullptr);
    ui::NewsPanel* next = ui::NewsPanel::create(host);
    ASSERT_NE(next->title, nullptr);
    EXPECT_EQ(next->title->rawText.toStdString(), "Late");
    EXPECT_EQ(next->text, nullptr);
}

TEST_F(ui_NewsPanel, HiddenTakesTheBoxDownAndShowingAgainRebuildsIt) {
    setItem(R"({"title":"Hi","text":"Body"})");
    ui::NewsPanel* p = ui::NewsPanel::create(host);
    ASSERT_NE(p->root, nullptr);
    rt::Float x = p->root->get_x();
    p->hidden = true;
    p->updateVisible();
    EXPECT_EQ(p->root, nullptr);
    EXPECT_EQ(p->flow, nullptr);
    EXPECT_EQ(p->title, nullptr);
    p->hidden = false;
    p->updateVisible();
    ASSERT_NE(p->root, nullptr);
    EXPECT_EQ(p->root->get_x(), x);
    EXPECT_EQ(p->text->rawText.toStdString(), "Body");
}

TEST_F(ui_NewsPanel, PictureFitsA160By90BoxKeepingItsProportions) {
    struct Case {
        rt::Int w, h;
        rt::Float scale;  // at pixel scale 2
    } cases[] = {{10, 30, 6}, {80, 10, 4}, {320, 90, 1}, {16, 9, 20}};
    for (const Case& c : cases) {
        setItem(R"({"title":"Pic","image":")" + pictureOf(c.w, c.h) + R"("})");
        ui::NewsPanel* p = ui::NewsPanel::create(host);
        ASSERT_NE(p->bmp, nullptr) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p->bmp->get_scaleX(), c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p->bmp->get_scaleY(), c.scale) << c.w << "x" << c.h;
        p->destroy();
        frames(1);
    }
    // A picture that does not decode is left out.
    setItem(R"({"title":"Pic","image":"bm90IGEgcGljdHVyZQ=="})");
    ui::NewsPanel* p = ui::NewsPanel::create(host);
    ASSERT_NE(p->root, nullptr);
    EXPECT_EQ(p->bmp, nullptr);
}

TEST_F(ui_NewsPanel, FocusedPanelPulsesAndOpensItsAddressOnValidate) {
    setItem(R"({"title":"Hi","text":"Body","url":"https://example.invalid/a"})");
    ui::NewsPanel* p = ui::NewsPanel::create(host);
    // Without a free access a click does nothing.
    p->inter->onClick(nullptr);
    EXPECT_EQ(opened->length(), 0);

    p->focused = true;
    p->controller = ctrl()->createAccess(u"news", true);
    httptest::pumpFor(0.15);  // past the new access's silence
    frames(1);
    // Near the top of the pulse: yellow title, darker text.
    EXPECT_EQ(p->title->textColor, 0xFFFF00);
    EXPECT_EQ(p->text->textColor, 0xDDDDDD);
    pressThenFrame({KEY_VALIDATE});
    ASSERT_EQ(opened->length(), 1);
    EXPECT_EQ(opened->get(0).toStdString(), "https://example.invalid/a");
    p->inter->onClick(nullptr);
    EXPECT_EQ(opened->length(), 2);

    p->focusOut();
    EXPECT_FALSE(p->focused);
    EXPECT_EQ(p->controller, nullptr);
    EXPECT_EQ(p->title->textColor, 0xDDDDDD);
    EXPECT_EQ(p->text->textColor, 0xCCCCCC);
    httptest::pumpFor(0.1);
    pressThenFrame({KEY_VALIDATE});
    EXPECT_EQ(opened->length(), 2);

    // An item without an address opens nothing.
    setItem(R"({"title":"Hi"})");
    p->openNews();
    EXPECT_EQ(opened->length(), 2);
}

}  // namespace
