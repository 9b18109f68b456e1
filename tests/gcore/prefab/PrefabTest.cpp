#include "gcore/prefab/Prefab.h"

#include <gtest/gtest.h>

#include "g2d/Object.h"
#include "gcore/ResTestSupport.h"
#include "gcore/prefab/Context.h"
#include "gcore/prefab/Library.h"
#include "gcore/prefab/rfx/RendererFX.h"
#include "rt/Json.h"

using namespace vvtest;
using gcore::prefab::Library;
using gcore::prefab::Prefab;

namespace {

// A node with one value of its own, counting the instances it builds.
class Light : public Prefab {
public:
    explicit Light(Prefab* parent = nullptr) : Prefab(parent) {}
    static constexpr const char16_t* CLASS_NAME = u"test.Light";
    rt::String className() const override { return rt::String::fromUnits(CLASS_NAME); }
    void load(const rt::Dyn& json) override { power = json.field(u"power").isNull() ? 0 : json.field(u"power").asFloat(); }
    rt::Dyn save() override {
        rt::Dyn r = rt::Dyn::record();
        r.setField(u"power", rt::Dyn(power));
        return r;
    }
    gcore::prefab::Context* makeInstance(gcore::prefab::Context* c) override {
        built++;
        return c;
    }
    double power = 0;
    int built = 0;
};

// A node that builds one 2D object under its context's parent and lets its children build
// inside it.
class Panel : public Prefab {
public:
    explicit Panel(Prefab* parent = nullptr) : Prefab(parent) {}
    void load(const rt::Dyn&) override {}
    gcore::prefab::Context* makeInstance(gcore::prefab::Context* c) override {
        auto* inner = new gcore::prefab::Context();
        inner->shared = c->shared;
        inner->local2d = g2d::Object::create(c->local2d);
        inner->local3d = c->local3d;
        return inner;
    }
};

class SpotLight : public Light {
public:
    explicit SpotLight(Prefab* parent = nullptr) : Light(parent) {}
};

const char* SCENE = R"({"type":"prefab","children":[
  {"type":"light","name":"sun","power":2.5,"children":[{"type":"light","name":"moon","power":0.5}]},
  {"type":"mystery","name":"box","size":[1,2,3],"enabled":false},
  {"type":"light","name":"off","enabled":false,"props":{"tint":"red"}}
]})";

Prefab* loadScene() {
    Library::register_<Light>(u"light", u"light");
    Library::register_<SpotLight>(u"spot");
    auto* lib = static_cast<Library*>(Library::create(u"levels/Test.PREFAB"));
    lib->load(rt::Json::parse(rt::String::fromUtf8(SCENE)));
    return lib;
}

}  // namespace

TEST(gcore_prefab_Library, RegistryByTypeAndExtension) {
    EXPECT_TRUE(Library::register_<Light>(u"light", u"light"));
    EXPECT_EQ(str(Library::getPrefabType(u"fx/a.LIGHT")), "light");
    EXPECT_EQ(str(Library::getPrefabType(u"a.prefab")), "prefab");
    EXPECT_TRUE(Library::getPrefabType(u"a.txt").isNull());
    EXPECT_NE(dynamic_cast<Light*>(Library::create(u"x.light")), nullptr);
    EXPECT_NE(dynamic_cast<Library*>(Library::create(u"x.unknownext")), nullptr);
    Library::register_<SpotLight>(u"spot");
    EXPECT_TRUE(Library::isOfType<Light>(u"spot"));
    EXPECT_FALSE(Library::isOfType<SpotLight>(u"light"));
    EXPECT_TRUE(Library::isOfType<Library>(u"prefab"));
}

TEST(gcore_prefab_Prefab, LoadsTreesAndKeepsUnknownNodesAsWritten) {
    Prefab* lib = loadScene();
    ASSERT_EQ(lib->children->length(), 3);
    auto* sun = lib->get<Light>(u"sun");
    EXPECT_EQ(sun->power, 2.5);
    EXPECT_EQ(lib->get<Light>(u"sun.moon")->power, 0.5);
    EXPECT_EQ(lib->getOpt<Light>(u"moon.sun"), nullptr);
    EXPECT_EQ(lib->get<Light>(), sun);  // the first light, depth first
    EXPECT_EQ(errorOf([&] { lib->get<Light>(u"nope"); }), "Missing prefab nope");
    EXPECT_EQ(errorOf([&] { lib->get<gcore::prefab::rfx::RendererFX>(); }),
              "Missing prefab (gcore.prefab.rfx.RendererFX)");
    EXPECT_EQ(lib->getAll<Light>()->length(), 3);
    EXPECT_EQ(str(lib->get<Light>(u"sun.moon")->getAbsPath()), "sun.moon");
    EXPECT_EQ(lib->get<Light>(u"sun.moon")->getParent<Light>(), sun);

    auto* box = lib->getPrefabByName(u"box");
    ASSERT_NE(dynamic_cast<gcore::prefab::Unknown*>(box), nullptr);
    EXPECT_FALSE(box->enabled);
    rt::Dyn saved = lib->saveRec();
    EXPECT_EQ(str(rt::Json::stringify(saved)),
              R"({"type":"prefab","children":[)"
              R"({"power":2.5,"type":"light","name":"sun","children":[{"power":0.5,"type":"light","name":"moon"}]},)"
              R"({"type":"mystery","name":"box","size":[1,2,3],"enabled":false},)"
              R"({"power":0.0,"type":"light","name":"off","enabled":false,"props":{"tint":"red"}}]})");
}

TEST(gcore_prefab_Prefab, InstancesSkipDisabledSubtrees) {
    Prefab* lib = loadScene();
    gcore::prefab::Context* ctx = lib->makeInstanceRec();
    ASSERT_NE(ctx, nullptr);
    EXPECT_NE(ctx->shared, nullptr);
    EXPECT_EQ(ctx->local3d, ctx->shared->root3d);
    EXPECT_EQ(lib->get<Light>(u"sun")->built, 1);
    EXPECT_EQ(lib->get<Light>(u"sun.moon")->built, 1);
    EXPECT_EQ(lib->get<Light>(u"off")->built, 0);
}

TEST(gcore_prefab_Prefab, TwoDimensionalNodesBuildUnderTheInstancesRoot) {
    Library::register_<Panel>(u"panel");
    Prefab* lib = Prefab::loadRec(rt::Json::parse(rt::String::fromUtf8(R"({"type":"prefab","children":[
      {"type":"panel","name":"a","children":[{"type":"panel","name":"a1"}]},
      {"type":"panel","name":"b","enabled":false,"children":[{"type":"panel"}]},
      {"type":"panel","name":"c"}]})")),
                                  nullptr);
    gcore::prefab::Context* ctx = lib->makeInstanceRec();
    g2d::Object* root = ctx->shared->root2d;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ctx->local2d, root);
    // a with its child inside it, then c; the disabled b built nothing.
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(0)->numChildren(), 1);
    EXPECT_EQ(root->getChildAt(1)->numChildren(), 0);
    // Each instance gets its own shared context and so its own roots.
    EXPECT_NE(lib->makeInstanceRec()->shared->root2d, root);
}

TEST(gcore_prefab_Prefab, ReloadReusesChildrenBySameNameAndType) {
    Prefab* lib = loadScene();
    auto* sun = lib->get<Light>(u"sun");
    lib->reload(rt::Json::parse(rt::String::fromUtf8(
        R"({"type":"prefab","children":[{"type":"light","name":"new","power":1},{"type":"light","name":"sun","power":9}]})")));
    ASSERT_EQ(lib->children->length(), 2);
    EXPECT_EQ((*lib->children)[1], sun);  // same object, in the JSON's order
    EXPECT_EQ(sun->power, 9);
    EXPECT_EQ(sun->children->length(), 0);  // its JSON has no children now
    EXPECT_EQ(str((*lib->children)[0]->name), "new");
    lib->reload(rt::Json::parse(rt::String::fromUtf8(R"({"type":"prefab"})")));
    EXPECT_EQ(lib->children->length(), 0);
}

TEST(gcore_prefab_Prefab, ParentsVisitsClonesAndNames) {
    Prefab* lib = loadScene();
    auto* moon = lib->get<Light>(u"sun.moon");
    moon->set_parent(lib);
    EXPECT_EQ(lib->children->length(), 4);
    EXPECT_EQ(lib->get<Light>(u"sun")->children->length(), 0);

    int seen = 0;
    lib->visitChildren([&](Prefab* p) {
        seen++;
        return p->name != rt::String(u"sun");
    });
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(lib->findAll([](Prefab* p) { return !p->enabled; })->length(), 2);
    EXPECT_EQ(lib->flatten<Prefab>()->length(), 5);

    Prefab* copy = lib->clone();
    EXPECT_NE(copy, lib);
    EXPECT_EQ(str(rt::Json::stringify(copy->saveRec())), str(rt::Json::stringify(lib->saveRec())));

    struct Case {
        const char* source;
        const char* type;
        const char* name;
    };
    for (Case c : {Case{"fx/Big Boom-v2.prefab", "prefab", "Big"}, Case{"fx/spark-old.fx", "fx", "spark"},
                   Case{nullptr, "gcore.prefab.rfx.RendererFX", "RendererFX"}}) {
        auto* p = new Prefab();
        p->source = c.source ? rt::String::fromUtf8(c.source) : rt::String();
        p->type = rt::String::fromUtf8(c.type);
        EXPECT_EQ(str(p->getDefaultName()), c.name);
    }
    EXPECT_EQ(errorOf([] { (new Prefab())->save(); }), "Not implemented");
    EXPECT_EQ(errorOf([] { (new Prefab())->load(rt::Dyn()); }), "Not implemented");
}
