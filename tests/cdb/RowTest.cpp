#include "cdb/Row.h"

#include <gtest/gtest.h>

#include "rt/Json.h"

namespace {

rt::DynRecord* row() {
    return rt::Json::parse(std::string_view(
                               R"({"n": 3, "f": 2.5, "whole": 2.0, "b": true, "s": "x", "list": [1], "rec": {"k": 1},
                                   "none": null})"))
        .asRecord();
}

}  // namespace

TEST(cdb_Row, AbsentMembersReadAsZeroFalseOrNull) {
    rt::DynRecord* r = row();
    for (const char16_t* missing : {u"absent", u"none"}) {
        rt::String c = rt::String::fromUnits(missing);
        EXPECT_EQ(cdb::Row::getInt(r, c), 0);
        EXPECT_EQ(cdb::Row::getFloat(r, c), 0.0);
        EXPECT_FALSE(cdb::Row::getBool(r, c));
        EXPECT_FALSE(cdb::Row::getOptInt(r, c).has_value());
        EXPECT_FALSE(cdb::Row::getOptFloat(r, c).has_value());
        EXPECT_FALSE(cdb::Row::getOptBool(r, c).has_value());
        EXPECT_TRUE(cdb::Row::getString(r, c).isNull());
        EXPECT_EQ(cdb::Row::getList(r, c), nullptr);
        EXPECT_EQ(cdb::Row::getRecord(r, c), nullptr);
        EXPECT_FALSE(cdb::Row::has(r, c));
    }
}

TEST(cdb_Row, PresentMembersReadByKindAndOtherKindsFail) {
    rt::DynRecord* r = row();
    EXPECT_EQ(cdb::Row::getInt(r, u"n"), 3);
    EXPECT_EQ(cdb::Row::getFloat(r, u"n"), 3.0);  // an integer is a number too
    EXPECT_EQ(cdb::Row::getOptFloat(r, u"f"), 2.5);
    EXPECT_EQ(cdb::Row::getOptInt(r, u"n"), 3);
    EXPECT_EQ(cdb::Row::getOptBool(r, u"b"), true);
    EXPECT_EQ(cdb::Row::getString(r, u"s"), rt::String(u"x"));
    EXPECT_EQ(cdb::Row::getList(r, u"list")->length(), 1);
    EXPECT_EQ(cdb::Row::getRecord(r, u"rec")->get(u"k"), rt::Dyn(1));
    EXPECT_THROW(cdb::Row::getInt(r, u"whole"), rt::Error);  // a float is not an int column's value
    EXPECT_THROW(cdb::Row::getBool(r, u"n"), rt::Error);
    EXPECT_THROW(cdb::Row::getString(r, u"n"), rt::Error);
    EXPECT_THROW(cdb::Row::getList(r, u"rec"), rt::Error);
    try {
        cdb::Row::getInt(nullptr, u"n");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
    }
}
