#include "tool/ShaderTool.h"

#include <gtest/gtest.h>

#include <string>

#include "gsl/Ast.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderInstanceDesc.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "rt/Clock.h"
#include "shader/Base2d.h"
#include "src/shader/GameShaderSupport.h"

namespace {

// A program named `name` whose constants are given in list order.
struct ConstSpec {
    const char16_t* name;
    gsl::Type* type;
    rt::Int pos, bits;
};
gsl::SharedShader* program(const char16_t* name, std::initializer_list<ConstSpec> consts) {
    auto* s = new gsl::SharedShader(u"");
    s->data = new gsl::ShaderData();
    s->data->name = rt::String::fromUnits(name);
    gsl::ShaderConst* tail = nullptr;
    for (const ConstSpec& c : consts) {
        auto* k = new gsl::ShaderConst(new gsl::TVar(0, rt::String::fromUnits(c.name), c.type, gsl::VarKind::Param), c.pos, c.bits, 0, nullptr);
        if (tail)
            tail->next = k;
        else
            s->consts = k;
        tail = k;
    }
    return s;
}

std::string literal(std::initializer_list<tool::ShaderCacheEntry*> entries) {
    auto* a = new rt::Array<tool::ShaderCacheEntry*>();
    for (auto* e : entries) a->push(e);
    return tool::ShaderTool::getShaderCacheErrorData(a)->missingCombinationLiteral.toStdString();
}

}  // namespace

TEST(tool_ShaderTool, ConstantValuesReadFromTheBitArray) {
    struct Case {
        rt::Int constBits;
        gsl::Type* type;
        rt::Int pos, bits;
        const char* text;
    };
    const Case cases[] = {
        {0b11000, gsl::Type::TInt(), 3, 2, "3"},
        {0b10000, gsl::Type::TInt(), 3, 2, "2"},
        {0b00111, gsl::Type::TInt(), 3, 2, "0"},
        {0b1, gsl::Type::TBool(), 0, 1, "true"},
        {0b10, gsl::Type::TBool(), 0, 1, "false"},
        // Bits past the 30 of the array read as 0.
        {-1, gsl::Type::TInt(), 28, 4, "3"},
        {-1, gsl::Type::TBool(), 31, 1, "false"},
        {0, gsl::Type::TFloat(), 0, 1, "undefined"},
    };
    for (const Case& c : cases) {
        auto* bitArray = new rt::Array<rt::Int>(30);
        for (rt::Int j = 0; j < 30; j++) bitArray->set(j, (c.constBits >> j) & 1);
        auto* k = new gsl::ShaderConst(new gsl::TVar(0, u"k", c.type, gsl::VarKind::Param), c.pos, c.bits, 0, nullptr);
        EXPECT_EQ(tool::ShaderTool::getShaderValueLiteral(bitArray, k).toStdString(), c.text)
            << c.constBits << " at " << c.pos;
    }
}

TEST(tool_ShaderTool, CombinationLiteralNamesEveryShaderAndItsConstants) {
    auto* a = program(u"A", {{u"b", gsl::Type::TBool(), 0, 1}});
    auto* multi = program(u"Multi", {{u"n", gsl::Type::TInt(), 1, 3}, {u"on", gsl::Type::TBool(), 4, 1}});
    auto* none = program(u"Plain", {});
    auto* linker = program(u"g3d.shaderLinker.Linker12", {});
    // The example of the design: the separator follows every entry but the last, written or not.
    auto* list = new rt::Array<tool::ShaderCacheEntry*>();
    list->push(new tool::ShaderCacheEntry(1, a));
    list->push(new tool::ShaderCacheEntry(0, linker));
    tool::ShaderCacheErrorData* d = tool::ShaderTool::getShaderCacheErrorData(list);
    EXPECT_EQ(d->missingCombinationLiteral.toStdString(), "A(b=true) + ");
    EXPECT_EQ(d->shaderLinker.toStdString(), "g3d.shaderLinker.Linker12");

    EXPECT_EQ(literal({new tool::ShaderCacheEntry(0b10110, multi), new tool::ShaderCacheEntry(0, none)}),
              "Multi(n=3,on=true) + Plain()");
    EXPECT_EQ(literal({new tool::ShaderCacheEntry(0, none)}), "Plain()");
    auto* noLinker = new rt::Array<tool::ShaderCacheEntry*>();
    noLinker->push(new tool::ShaderCacheEntry(0, none));
    EXPECT_EQ(tool::ShaderTool::getShaderCacheErrorData(noLinker)->shaderLinker.toStdString(),
              "shaderLinker_undefined");
}

TEST(tool_ShaderTool, TimestampIsTheWallClockAtWholeSeconds) {
    rt::Clock::setWallOverride(1700000123456.0);
    tool::ShaderCacheErrorData* d = tool::ShaderTool::getShaderCacheErrorData(new rt::Array<tool::ShaderCacheEntry*>());
    rt::Clock::clearWallOverride();
    EXPECT_DOUBLE_EQ(d->timestamp, 1700000123000.0);
    EXPECT_EQ(d->missingCombinationLiteral.toStdString(), "");
}

// A shader list and a compiled program describe the same combination the same way.
TEST(tool_ShaderTool, ListsAndCompiledProgramsGiveTheSameRecord) {
    auto* a = program(u"A", {{u"b", gsl::Type::TBool(), 0, 1}});
    auto* b = program(u"B", {{u"n", gsl::Type::TInt(), 0, 2}});
    auto* sa = new gametest::Bare();
    sa->shader = a;
    sa->constBits = 1;
    auto* sb = new gametest::Bare();
    sb->shader = b;
    sb->constBits = 2;
    auto* list = new gsl::ShaderList(sa, new gsl::ShaderList(sb));
    EXPECT_EQ(tool::ShaderTool::getErrorDataFromShaderList(list)->missingCombinationLiteral.toStdString(),
              "A(b=true) + B(n=2)");
    auto* rs = new gsl::RuntimeShader();
    rs->spec = new gsl::RuntimeShaderSpec();
    rs->spec->instances->push(new gsl::ShaderInstanceDesc(a, 1));
    rs->spec->instances->push(new gsl::ShaderInstanceDesc(b, 2));
    EXPECT_EQ(tool::ShaderTool::getErrorDataFromRuntimeShader(rs)->missingCombinationLiteral.toStdString(),
              "A(b=true) + B(n=2)");
}

TEST(tool_ShaderTool, FallbackListDrawsTheShaderOverARelativeBaseShader) {
    auto* s = new gametest::Bare();
    gsl::ShaderList* l = tool::ShaderTool::createFallbackShaderList(s);
    ASSERT_EQ(l->s, s);
    ASSERT_NE(l->next, nullptr);
    auto* base = dynamic_cast<shader::Base2d*>(l->next->s);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(l->next->next, nullptr);
    EXPECT_TRUE(base->isRelative__);
    EXPECT_EQ(base->constBits & 1, 1) << "the constants were packed";
    EXPECT_EQ(base->priority, 100);
    EXPECT_EQ(base->flipY__, 0) << "no renderer here";
}
