#pragma once
// The choice of the stat tier that a scroll raises: one card per tier the scroll may raise
// (brutality, tactic, survival, in that order), a title, a line, a blinking frame around the
// highlighted card and one validation hint. The player moves the highlight left and right (or
// points at a card) and validates; there is no cancel. Validation gives the chosen tier item to
// the hero, counts the pick in the run's tier distribution, resumes the game and slides the
// screen away. While open the game is paused and the HUD marks what the highlighted tier affects.
#include "rt/Array.h"
#include "rt/Object.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Layers;
class ScaleGrid;
class Text;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
}
namespace pl::ui {
class AutoScrollManager;
}
namespace tool {
class ControllerAccess;
class InventItem;
class Inventory;
class TierHolder;
}  // namespace tool

namespace ui {

class FlowBox;

class TierSelect : public Process {
public:
    static constexpr rt::Int ACTION_LEFT = 11;
    static constexpr rt::Int ACTION_RIGHT = 13;
    static constexpr rt::Int ACTION_VALIDATE = 14;

    // What the screen needs of the hero that picked the scroll.
    class Hero : public rt::Object {
    public:
        virtual tool::TierHolder* tierHolder() = 0;
        virtual tool::Inventory* inventory() = 0;
        virtual rt::Int brutalityTier() = 0;
        virtual rt::Int tacticTier() = 0;
        virtual rt::Int survivalTier() = 0;
        // The base life of the hero's data row.
        virtual rt::Float heroLife() = 0;
        // The ordinary pick-up effect of a tier item: into the inventory, one level up.
        virtual void applyItemPickEffect(rt::Object* sourceEnt, tool::InventItem* item) = 0;
    };
    // What the screen does with the game's HUD; none while the game has no HUD.
    class Hud : public rt::Object {
    public:
        virtual void hide(bool instant) = 0;
        virtual void show(bool instant) = 0;
        virtual void hideRightAndPerks() = 0;
        virtual void showRightAndPerks() = 0;
        virtual void hideBuffs() = 0;
        virtual void showBuffFor(Hero* hero, const rt::String& tier) = 0;
        // The stage y above which the screen is laid out (the top of the weapon slots).
        virtual rt::Float hudLine(bool padMode) = 0;
    };
    static inline Hud* hud = nullptr;

    // One card.
    struct Tier : rt::Object {
        g2d::Layers* l = nullptr;
        rt::Int wid = 0;
        rt::Int hei = 0;
        tool::InventItem* ii = nullptr;
        pl::ui::AutoScrollManager* perksScroll = nullptr;
        g2d::Text* bonus = nullptr;  // what one more level gives
        g2d::Text* life = nullptr;
        g2d::Flow* perks = nullptr;
    };

    // -- life cycle --
    // Opens under the root process for the scroll `ii` ("AnyUp", "QuarterUp", "BTUp", "BSUp",
    // "TSUp") that the hero picked from sourceEnt.
    static TierSelect* create(Hero* hero, rt::Object* sourceEnt, tool::InventItem* ii) {
        return (new TierSelect())->construct(hero, sourceEnt, ii);
    }

    // Highlights a card (an index past either end wraps); animated unless instant.
    void select(rt::Int index, bool instant = false);
    // The HUD marks of the highlighted tier.
    void updateCursor();
    // Gives the highlighted tier to the hero and closes; once.
    void validate();
    // Builds one card into the row and appends its entry.
    void addTier(rt::Int wid, rt::Int hei, tool::InventItem* ii, const rt::String& tierName);

    // -- overridden --
    void onResize() override;
    void update() override;
    void postUpdate() override;
    void onDispose() override;

    tool::ControllerAccess* controller = nullptr;
    rt::Object* sourceEnt = nullptr;
    Hero* hero = nullptr;
    FlowBox* fb = nullptr;
    g2d::Text* title = nullptr;
    libs::gfx::slib::HSprite* line = nullptr;
    g2d::ScaleGrid* selection = nullptr;
    g2d::Flow* fTier = nullptr;
    rt::Array<Tier*>* tiers = new rt::Array<Tier*>();
    rt::Int curTierId = 0;
    tool::InventItem* ii = nullptr;
    bool closing = false;
    rt::Int mainBgHeightUsed = 0;
    bool canBrutality = false;
    bool canTactic = false;
    bool canSurvival = false;

protected:
    TierSelect* construct(Hero* hero, rt::Object* sourceEnt, tool::InventItem* ii);

private:
    void buildCards();
    void move(rt::Int d);
    rt::Float hudLine();
};

}  // namespace ui
