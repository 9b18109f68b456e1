#include "gsl/TreeText.h"

#include <gtest/gtest.h>

#include "g3d/shader/Base2d.gsl.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/SharedShader.h"
#include "gsl/TreeSame.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

}  // namespace

TEST(gsl_TreeText, SmallProgramGoldenText) {
    ShaderData* s = Parser::parse(u"@param var x : Float;\n", u"p");
    (*s->vars)[0]->id = 5;
    EXPECT_EQ(str(TreeText::write(s)),
              "oy4:namey1:py4:varsaoy2:idi5R0y1:xy4:typejy8:gsl.Type:3:0y4:kindjy11:gsl.VarKind:2:0"
              "y6:parentny10:qualifiersnghy4:funsahg");
}

TEST(gsl_TreeText, ProgramsReadBackWhole) {
    ShaderData* t = Parser::parse(rt::String(gslsrc::g3d_shader_Base2d), u"g3d.shader.Base2d");
    rt::String text = TreeText::write(t);
    ShaderData* back = TreeText::read(text);
    EXPECT_EQ(str(gsltest::TreeSame::diff(t, back)), "");
    EXPECT_EQ(str(TreeText::write(back)), str(text));
    // Variables keep their ids, and a variable met again is a reference to its first record.
    EXPECT_EQ((*back->vars)[0]->id, (*t->vars)[0]->id);
    TVar* input = (*back->vars)[0];
    EXPECT_EQ((*input->type->fields)[0]->parent, input);
    EXPECT_NE(text.indexOf(u"r"), -1);
}

TEST(gsl_TreeText, SharedShadersReadEitherForm) {
    ShaderData* t = Parser::parse(rt::String(gslsrc::g3d_shader_Base2d), u"g3d.shader.Base2d");
    auto* fromText = new SharedShader(rt::String(gslsrc::g3d_shader_Base2d), u"g3d.shader.Base2d");
    auto* fromObject = new SharedShader(TreeText::write(t));
    EXPECT_EQ(str(fromObject->data->name), "g3d.shader.Base2d");
    EXPECT_EQ(str(Printer::shaderToString(fromObject->data)), str(Printer::shaderToString(fromText->data)));
    EXPECT_EQ(str(Printer::shaderToString(fromObject->makeInstance(5)->shader)),
              str(Printer::shaderToString(fromText->makeInstance(5)->shader)));
}

TEST(gsl_TreeText, RefusesWhatIsNoProgram) {
    auto messageOf = [](const char16_t* text) {
        try {
            TreeText::read(rt::String::fromUnits(text));
        } catch (const rt::Error& e) {
            return str(e.message());
        }
        return std::string();
    };
    EXPECT_EQ(messageOf(u"oy4:namei3g"), "Invalid program text");
    EXPECT_EQ(messageOf(u"ai1h"), "Invalid program text");
    EXPECT_EQ(messageOf(u"o%"), "Invalid char % at position 1");
}
