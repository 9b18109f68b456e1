// Every shader program of the tree reads, and reads back from its printed text to the same tree.
#include <gtest/gtest.h>

#include "ProgramFiles.h"
#include "gsl/Error.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/TreeSame.h"
#include "rt/File.h"

using namespace gsl;


TEST(gsl_Programs, EveryProgramReadsBackFromItsText) {
    rt::String root = rt::String::fromUtf8(VV_SOURCE_DIR);
    auto* files = new rt::Array<rt::String>();
    for (const char16_t* top : {u"gsl", u"g3d", u"libs", u"src"}) gsltest::collectPrograms(root + u"/" + rt::String::fromUnits(top), rt::String::fromUnits(top), files);
    ASSERT_GT(files->length(), 0);   // the engine's 2D base shader at least
    for (const rt::String& f : *files) {
        rt::String name = f.substr(0, f.length() - 4).replace(u"/", u".");
        try {
            ShaderData* t = Parser::parse(rt::File::getText(root + u"/" + f), name, f);
            ShaderData* back = Parser::parse(Printer::shaderToString(t), name, f);
            EXPECT_EQ(gsltest::TreeSame::diff(t, back).toStdString(), "") << f.toStdString();
        } catch (const rt::Error& e) {
            Error* g = Error::of(e);
            ADD_FAILURE() << f.toStdString() << ": " << (g ? g->toString() : e.message()).toStdString();
        }
    }
}
