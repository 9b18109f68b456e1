#pragma once
// The lifetime statistics screen of a running game: a framed window at the top of the stage with
// the list of the ten statistics pages on the left and the rows of the selected page on the
// right, each side clipped and scrolled with its own scroll bar. The player walks the list with
// up and down (with key repeat), scrolls the page with the map keys or the camera stick, taps a
// title or drags a side on a touch screen, and leaves with cancel. While it is open the session
// is paused. The list and the page are rebuilt from the statistics each time they lay out, so
// the figures are read at that moment and not followed live.
#include <optional>

#include "UserStats.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Mask;
class Object;
class Tile;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
}
namespace pl::ui {
class ScrollBar;
}
namespace tool {
class ControllerAccess;
class InventItem;
class ItemMetaManager;
}  // namespace tool

namespace ui {

class FlowBox;
class Text;
class UIBox;

// The pages, in list order; the index is the page number.
enum class StatCat { MetaUpgrade, Weapons, Skills, Perks, General, Exploration, Biomes, Monsters, Death, Achievement };

class StatsPanel : public Process {
public:
    static constexpr rt::Int PAGE_COUNT = 10;

    // -- life cycle --
    // Opens the panel over the root process on the profile's statistics, its item progression
    // and what the statistics ask of the profile (the unlocked counts). Pauses the running
    // session, if any.
    static StatsPanel* create(UserStats* stats, tool::ItemMetaManager* itemMeta, UserStats::GameView* game) {
        return (new StatsPanel())->construct(stats, itemMeta, game);
    }

    // -- navigation --
    // Shows page id (one past either end wraps) and keeps its title visible in the list.
    void select(rt::Int id);
    // The cursor beside the title of page id.
    void updateCursor(rt::Int id);
    // One frame's step of the page's scroll, downwards when down.
    void moveRightPanel(bool down);
    // The page's scroll position, clamped; fades the shades.
    void scrollTo(rt::Float y);
    // The list's scroll position, clamped; moves the cursor.
    void scrollToLeft(rt::Float y);
    // Closing: the session resumes at once, the input goes, the window slides up and the panel
    // is destroyed at the end of the slide.
    void closePanel();

    // -- pages: each appends its rows to fContent --
    void showMetaUpgrade();
    void showWeapons();
    void showSkills();
    void showPerks();
    void showGeneral();
    void showExploration();
    void showBiomes();
    void showMonster();
    void showDeath();
    void showAchievements();

    // -- rows shared by the pages --
    // A label wrapped at three quarters of the content width, then the figure.
    void addStatRow(const rt::String& label, const rt::String& value);
    void addStatRow(const rt::String& label, rt::Int value) { addStatRow(label, rt::String::ofInt(value)); }
    // A thin rule across the content.
    libs::gfx::slib::HSprite* addSeparatorLine();
    // An unlocked item: its icon, then its name, its effect and (when its row has one) its
    // flavour text.
    void addItemRow(tool::InventItem* item, rt::DynRecord* row);
    // A permanent upgrade: its icon, its name and its description.
    void addMetaItemRow(g2d::Tile* tile, const rt::String& name, const rt::String& desc);

    // -- figures --
    // count + " (" + percentage + "%)", the percentage of count / total rounded half away from
    // zero to `decimals` places; 0 when total is 0.
    static rt::String share(rt::Int count, rt::Int total, rt::Int decimals);
    // The achievements page's rows in order, with their hidden flag, and the rows a rule follows.
    struct AchievementRow {
        achievements::EAchievement id;
        bool hidden;
    };
    static const AchievementRow ACHIEVEMENT_ROWS[121];
    static constexpr rt::Int ACHIEVEMENT_SEPARATORS_AFTER[5] = {47, 52, 77, 89, 93};

    // -- overridden --
    void update() override;
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    tool::ControllerAccess* controller = nullptr;
    FlowBox* fb = nullptr;
    Text* title = nullptr;
    libs::gfx::slib::HSprite* line = nullptr;
    g2d::Flow* fStats = nullptr;
    g2d::Flow* fContent = nullptr;
    g2d::Mask* contentMask = nullptr;
    pl::ui::ScrollBar* scrollBar = nullptr;
    rt::Int scrollWidth = 0;
    g2d::Mask* categoryMask = nullptr;
    g2d::Flow* fCategory = nullptr;
    pl::ui::ScrollBar* scrollBarLeft = nullptr;
    libs::gfx::slib::HSprite* gb = nullptr;
    libs::gfx::slib::HSprite* gt = nullptr;
    rt::Array<Text*>* stats = new rt::Array<Text*>();
    rt::Int curStatId = 0;
    libs::gfx::slib::HSprite* selection = nullptr;
    UIBox* contentBox = nullptr;  // the page's background box
    UserStats* userStats = nullptr;
    tool::ItemMetaManager* itemMeta = nullptr;
    UserStats::GameView* game = nullptr;

    // The message id of each page's title.
    static const char16_t* const PAGE_TITLES[PAGE_COUNT];

protected:
    StatsPanel* construct(UserStats* stats, tool::ItemMetaManager* itemMeta, UserStats::GameView* game);

private:
    void buildPageList();
    void buildPage();
    void layoutPanels();
    void placeLeftBar();
    void placeRightBar();
    void onListScroll(rt::Float ratio);
    void onContentScroll(rt::Float ratio);
    // The summed vertical deflection of the camera-role sticks, dead zone applied.
    rt::Float stickSum();
    bool padPresent();
    void stepList(rt::Int action, bool atEnd, rt::Int delta);
    void addAchievementRow(const AchievementRow& row);
    void addMonsterEntry(rt::DynRecord* mobRow, MonsterStat* stat);
    // The two counters, a rule, then a row per listed item (only droppable ones when asked).
    void showItemPage(const char16_t* blueprintLabel, rt::Int blueprints, const char16_t* unlockedLabel,
                      rt::Int unlocked, rt::Array<rt::String>* ids, bool droppableOnly);
    // A meta row of an item id: its icon, name and effect.
    void addUpgradeRow(const rt::String& id);
    void playUI(const rt::String& path, rt::Float volume = 1);
};

}  // namespace ui
