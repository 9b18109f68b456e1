#include "gcore/impl/AnyProps.h"

#include <gtest/gtest.h>

namespace {

class Material : public gcore::impl::AnyProps {
public:
    void refreshProps() override { refreshed++; }
    int refreshed = 0;
};

}  // namespace

TEST(gcore_impl_AnyProps, SettingPropsLetsTheSubclassReact) {
    auto* m = new Material();
    rt::Dyn r = m->getDefaultProps();
    EXPECT_EQ(r.kind(), rt::Dyn::Kind::Record);
    EXPECT_EQ(r.asRecord()->size(), 0);
    r.setField(u"shadows", rt::Dyn(true));
    m->set_props(r);
    EXPECT_EQ(m->refreshed, 1);
    EXPECT_TRUE(m->props.field(u"shadows").asBool());
}
