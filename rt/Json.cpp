#include "rt/Json.h"

#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "rt/Error.h"

namespace rt {

namespace {

// Builds the value from the reader's events. Open containers are kept in a collected array
// (this handler lives on the C++ stack, so the collector sees that array); each container is
// attached to its parent as soon as it opens, so the pending key is only ever one.
class Builder {
public:
    bool Null() { return add(Dyn()); }
    bool Bool(bool v) { return add(Dyn(v)); }
    bool Int(int v) { return add(Dyn(static_cast<rt::Int>(v))); }
    // Integers past the 32-bit range are still numbers: they become Floats.
    bool Uint(unsigned v) {
        return add(v <= 0x7FFFFFFFu ? Dyn(static_cast<rt::Int>(v)) : Dyn(static_cast<Float>(v)));
    }
    bool Int64(std::int64_t v) { return add(Dyn(static_cast<Float>(v))); }
    bool Uint64(std::uint64_t v) { return add(Dyn(static_cast<Float>(v))); }
    bool Double(double v) { return add(Dyn(v)); }
    // Numbers come as their text and are converted here: the reader's own conversion of a zero
    // with an exponent ("0e5") is undefined behaviour in the library version we build with.
    // Integers in the 32-bit range are Ints; any other number is a Float read to the nearest
    // double (the C library's conversion rounds correctly; the program keeps the "C" locale).
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        std::string text(s, n);
        if (text.find_first_of(".eE") == std::string::npos) {
            std::int64_t i = 0;
            auto [at, err] = std::from_chars(text.data(), text.data() + n, i);
            if (err == std::errc() && at == text.data() + n)
                return add(i >= INT32_MIN && i <= INT32_MAX ? Dyn(static_cast<rt::Int>(i)) : Dyn(static_cast<Float>(i)));
        }
        double d = std::strtod(text.c_str(), nullptr);
        if (std::isinf(d)) {
            numberTooBig = true;
            return false;
        }
        return add(Dyn(d));
    }
    bool String(const char* s, rapidjson::SizeType n, bool) { return add(Dyn(rt::String::fromUtf8({s, n}))); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        key = rt::String::fromUtf8({s, n});
        return true;
    }
    bool StartObject() { return open(Dyn::record()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Dyn::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    Dyn root;
    bool tooDeep = false;
    bool numberTooBig = false;

private:
    bool add(const Dyn& v) {
        if (open_->isEmpty()) {
            root = v;
            return true;
        }
        Dyn top = open_->last();
        if (top.kind() == Dyn::Kind::Array)
            top.asArray()->push(v);
        else
            top.asRecord()->set(key, v);
        return true;
    }
    bool open(const Dyn& container) {
        if (open_->length() >= Json::MAX_DEPTH) {
            tooDeep = true;
            return false;
        }
        add(container);
        open_->push(container);
        return true;
    }
    bool close() {
        open_->pop();
        return true;
    }

    DynArray* open_ = new DynArray();
    rt::String key;
};

// Where an offset falls, for people reading the file in an editor.
rt::String place(std::string_view text, std::size_t offset) {
    Int line = 1;
    Int column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); i++) {
        if (text[i] == '\n') {
            line++;
            column = 1;
        } else {
            column++;
        }
    }
    return rt::String(u"line ") + rt::String::ofInt(line) + u", column " + rt::String::ofInt(column) +
           u" (offset " + rt::String::ofInt(static_cast<Int>(offset)) + u")";
}

// The containers being written, innermost first; see Dyn's printer.
struct Seen {
    const void* container = nullptr;
    const Seen* up = nullptr;
    Int depth = 0;
};

void enter(const Seen* up, const void* container) {
    for (const Seen* s = up; s; s = s->up)
        if (s->container == container) throw Error(u"Cannot serialize a value that contains itself");
    if (up && up->depth + 1 > Json::MAX_DEPTH) throw Error(u"Cannot serialize: nesting too deep");
}

// A Float's text that reads back as a Float: the shortest round-trip digits, with ".0" added
// where they would otherwise read as an integer.
std::string floatText(Float v) {
    std::string t = rt::String::ofFloat(v).toStdString();
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    if (v == 0 && std::signbit(v)) t = "-0.0";
    return t;
}

template <class W>
void write(W& w, const Dyn& v, const Seen* up) {
    switch (v.kind()) {
    case Dyn::Kind::Null: w.Null(); return;
    case Dyn::Kind::Bool: w.Bool(v.asBool()); return;
    case Dyn::Kind::Int: w.Int(v.asInt()); return;
    case Dyn::Kind::Float: {
        Float f = v.asFloat();
        if (!std::isfinite(f)) {
            w.Null();
            return;
        }
        std::string t = floatText(f);
        w.RawValue(t.data(), t.size(), rapidjson::kNumberType);
        return;
    }
    case Dyn::Kind::String: {
        std::string s = v.asString().toStdString();
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        return;
    }
    case Dyn::Kind::Array: {
        DynArray* a = v.asArray();
        enter(up, a);
        Seen here{a, up, up ? up->depth + 1 : 1};
        w.StartArray();
        for (const Dyn& e : *a) write(w, e, &here);
        w.EndArray();
        return;
    }
    case Dyn::Kind::Record: {
        DynRecord* r = v.asRecord();
        enter(up, r);
        Seen here{r, up, up ? up->depth + 1 : 1};
        w.StartObject();
        for (const auto& e : *r) {
            std::string k = e.key.toStdString();
            w.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
            write(w, e.value, &here);
        }
        w.EndObject();
        return;
    }
    case Dyn::Kind::Object: throw Error(u"Cannot serialize object");
    }
}

}  // namespace

Dyn Json::parse(const String& text) {
    if (text.isNull()) throwNull(u"Cannot parse null as JSON");
    return parse(text.toStdString());
}

Dyn Json::parse(std::string_view utf8) {
    // Iterative parsing keeps the C++ stack flat whatever the input; numbers are converted by
    // the builder, every decimal to the nearest double, so written Floats come back bit for bit.
    constexpr unsigned FLAGS = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::MemoryStream in(utf8.data(), utf8.size());
    rapidjson::Reader reader;
    Builder builder;
    rapidjson::ParseResult ok = reader.Parse<FLAGS>(in, builder);
    if (!ok) {
        rt::String where = place(utf8, ok.Offset());
        if (builder.numberTooBig)
            throw Error(rt::String(u"Invalid JSON at ") + where + u": " +
                        rt::String::fromUtf8(rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig)));
        if (builder.tooDeep)
            throw Error(rt::String(u"Invalid JSON at ") + where + u": nesting deeper than " +
                        rt::String::ofInt(MAX_DEPTH) + u" levels");
        throw Error(rt::String(u"Invalid JSON at ") + where + u": " +
                    rt::String::fromUtf8(rapidjson::GetParseError_En(ok.Code())));
    }
    return builder.root;
}

String Json::stringify(const Dyn& value, const String& indent) {
    rapidjson::StringBuffer out;
    if (indent.length() == 0) {
        rapidjson::Writer<rapidjson::StringBuffer> w(out);
        write(w, value, nullptr);
    } else {
        char16_t c = indent.unitAt(0);
        bool usable = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        for (Int i = 1; i < indent.length(); i++) usable = usable && indent.unitAt(i) == c;
        if (!usable) throw Error(u"Unsupported JSON indent: only one repeated space, tab or line break");
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
        w.SetIndent(static_cast<char>(c), static_cast<unsigned>(indent.length()));
        write(w, value, nullptr);
    }
    return String::fromUtf8({out.GetString(), out.GetSize()});
}

}  // namespace rt
