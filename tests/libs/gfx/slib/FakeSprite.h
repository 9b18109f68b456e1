#pragma once
// A sprite reduced to what the animation manager and the library use: it records what it was
// asked to show. remove() ends it as leaving the stage would.
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/SpriteInterface.h"
#include "libs/gfx/slib/SpriteLib.h"

namespace slibtest {

class FakeSprite : public rt::Object, public libs::gfx::slib::SpriteInterface {
public:
    explicit FakeSprite(libs::gfx::slib::SpriteLib* lib) : lib(lib) {}

    libs::gfx::slib::AnimManager* get_anim() override {
        if (!manager) manager = new libs::gfx::slib::AnimManager(this);
        return manager;
    }
    libs::gfx::slib::AnimManager* peekAnim() override { return manager; }
    libs::gfx::slib::SpriteLib* get_lib() override { return lib; }
    rt::String get_groupName() override { return groupName; }
    rt::Int get_frame() override { return frame; }
    bool get_destroyed() override { return destroyed; }
    void set(libs::gfx::slib::SpriteLib* l, rt::String group, rt::Int f, bool) override {
        if (l) lib = l;
        if (!group.isNull()) groupName = group;
        frame = f;
        shown += groupName.toStdString() + std::to_string(f) + " ";
    }
    void setFrame(rt::Int f) override {
        frame = f;
        shown += groupName.toStdString() + std::to_string(f) + " ";
    }
    rt::Int totalFrames() override {
        auto* g = lib->groups->get(groupName);
        return g ? g->frames->length() : 0;
    }
    void remove() override {
        removed++;
        destroyed = true;
        if (manager) manager->destroy();
        manager = nullptr;
    }
    // Advances n times by tmod while the manager wants updates, as a sprite's sync does.
    void step(rt::Int n = 1, rt::Float tmod = 1.0) {
        for (rt::Int i = 0; i < n; i++)
            if (manager && manager->needUpdates) manager->_update(tmod);
    }
    // What was shown since the last call, e.g. "walk0 walk1 ".
    std::string take() {
        std::string s = shown;
        shown.clear();
        return s;
    }

    libs::gfx::slib::SpriteLib* lib = nullptr;
    libs::gfx::slib::AnimManager* manager = nullptr;
    rt::String groupName;
    rt::Int frame = 0;
    bool destroyed = false;
    rt::Int removed = 0;
    std::string shown;
};

}  // namespace slibtest
