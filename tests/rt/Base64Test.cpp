#include "rt/Base64.h"

#include <gtest/gtest.h>

#include <random>

#include "rt/Bytes.h"
#include "rt/Error.h"

namespace {

rt::Bytes* bytesOf(std::initializer_list<unsigned char> raw) { return rt::Bytes::ofData(raw.begin(), raw.size()); }

struct Case {
    const char* data;
    const char16_t* standard;
    const char16_t* url;
};

// The test vectors of RFC 4648, which cover every length of the last group.
const Case rfcCases[] = {
    {"", u"", u""},
    {"f", u"Zg==", u"Zg"},
    {"fo", u"Zm8=", u"Zm8"},
    {"foo", u"Zm9v", u"Zm9v"},
    {"foob", u"Zm9vYg==", u"Zm9vYg"},
    {"fooba", u"Zm9vYmE=", u"Zm9vYmE"},
    {"foobar", u"Zm9vYmFy", u"Zm9vYmFy"},
};

}  // namespace

TEST(rt_Base64, EncodesAndDecodesRfcVectors) {
    for (const Case& c : rfcCases) {
        SCOPED_TRACE(c.data);
        rt::Bytes* data = rt::Bytes::ofText(rt::String::fromUtf8(c.data));
        EXPECT_EQ(rt::Base64::encode(data), rt::String::fromUnits(c.standard));
        EXPECT_EQ(rt::Base64::encode(data, true), rt::String::fromUnits(c.url));
        EXPECT_TRUE(rt::Base64::decode(rt::String::fromUnits(c.standard))->equals(data));
        // URL-safe decoding takes the text with or without its padding; so does the standard one.
        EXPECT_TRUE(rt::Base64::decode(rt::String::fromUnits(c.url), true)->equals(data));
        EXPECT_TRUE(rt::Base64::decode(rt::String::fromUnits(c.standard), true)->equals(data));
        EXPECT_TRUE(rt::Base64::decode(rt::String::fromUnits(c.url))->equals(data));
    }
}

TEST(rt_Base64, AlphabetsDifferOnlyInTheLastTwoCharacters) {
    rt::Bytes* data = bytesOf({0xfb, 0xff, 0xbf, 0xfe});
    EXPECT_EQ(rt::Base64::encode(data), rt::String(u"+/+//g=="));
    EXPECT_EQ(rt::Base64::encode(data, true), rt::String(u"-_-__g"));
    EXPECT_TRUE(rt::Base64::decode(u"+/+//g==")->equals(data));
    EXPECT_TRUE(rt::Base64::decode(u"-_-__g", true)->equals(data));
}

TEST(rt_Base64, RoundTripsEveryByteAtEveryLength) {
    std::mt19937 rng(7);
    for (rt::Int n = 0; n <= 300; n++) {
        rt::Bytes* data = rt::Bytes::alloc(n);
        for (rt::Int i = 0; i < n; i++) data->set(i, static_cast<std::uint8_t>(n < 256 && i == 0 ? n : rng()));
        for (bool url : {false, true}) {
            rt::String text = rt::Base64::encode(data, url);
            EXPECT_EQ(text.length(), url ? (n * 4 + 2) / 3 : (n + 2) / 3 * 4) << n;
            EXPECT_TRUE(rt::Base64::decode(text, url)->equals(data)) << n << (url ? " url" : " standard");
        }
    }
}

TEST(rt_Base64, RefusesInvalidTextNamingTheFault) {
    struct Bad {
        const char16_t* text;
        bool url;
        const char* message;
    };
    const Bad cases[] = {
        {u"Zm9vY", false, "Invalid base64 length 5"},           // a lone character cannot end a group
        {u"Zg=", false, "Invalid base64 padding"},              // padding must complete a group of four
        {u"Z===", false, "Invalid base64 padding"},             // at most two "=" ever
        {u"Zm9v====", true, "Invalid base64 padding"},
        {u"Zm=v", false, "Invalid base64 character '=' at position 2"},
        {u"Zm9v Yg==", false, "Invalid base64 character ' ' at position 4"},
        {u"Zm9v\nYg==", false, "Invalid base64 character '\n' at position 4"},
        {u"-_-_", false, "Invalid base64 character '-' at position 0"},  // the other alphabet
        {u"+/+/", true, "Invalid base64 character '+' at position 0"},
        {u"Zm9é", false, "Invalid base64 character 'é' at position 3"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            rt::Base64::decode(rt::String::fromUnits(c.text), c.url);
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(rt::Base64::decode(rt::String()), rt::Error);
    EXPECT_THROW(rt::Base64::encode(nullptr), rt::Error);
}
