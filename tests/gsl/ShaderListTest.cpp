#include "gsl/ShaderList.h"

#include <gtest/gtest.h>

#include "gsl/Globals.h"
#include "gsl/Shader.h"

namespace {

gsl::Shader* shader(rt::Int priority) {
    auto* s = new gsl::Shader();
    s->setPriority(priority);
    return s;
}

}  // namespace

TEST(gsl_ShaderList, AddSortGoesBeforeTheFirstEqualOrGreater) {
    gsl::ShaderList* list = nullptr;
    for (rt::Int p : {5, -1, 0}) list = gsl::ShaderList::addSort(shader(p), list);
    gsl::Shader* added = shader(0);
    list = gsl::ShaderList::addSort(added, list);
    rt::Int expect[] = {-1, 0, 0, 5};
    int i = 0;
    for (gsl::ShaderList* n = list; n; n = n->next) EXPECT_EQ(n->s->priority, expect[i++]);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(list->next->s, added);
    gsl::Shader* last = shader(9);
    list = gsl::ShaderList::addSort(last, list);
    gsl::ShaderList* n = list;
    while (n->next) n = n->next;
    EXPECT_EQ(n->s, last);
    gsl::Shader* first = shader(-3);
    EXPECT_EQ(gsl::ShaderList::addSort(first, list)->s, first);
}

TEST(gsl_Globals, NamesAreNumberedOnceInOrderOfFirstRequest) {
    rt::Int a = gsl::Globals::allocID(u"test.globalA");
    rt::Int b = gsl::Globals::allocID(u"test.globalB");
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(gsl::Globals::allocID(u"test.globalA"), a);
    EXPECT_EQ((*gsl::Globals::ALL)[b], u"test.globalB");
}
