// c-glue: expat's parser is C; the text handed to it and the UTF-8 text it hands back are kept in
// std strings, which hold characters only (the tree is built of collected objects on our stack).
#include "rt/Xml.h"

#include <expat.h>

#include <climits>
#include <string>
#include <string_view>

#include "rt/Error.h"

namespace rt {

namespace {

// The name of the element a fragment is wrapped in: text with several top-level nodes (the
// marked-up game text) is read as the content of one element that the tree does not show.
constexpr char16_t FRAGMENT_OPEN[] = u"<_>";
constexpr char16_t FRAGMENT_CLOSE[] = u"</_>";

bool isSpace(Int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isNameChar(Int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.' || c >= 0x80;
}
bool isXmlChar(Int c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the reference starting at s[i] == '&' when it is one the reader decodes (the five
// named ones and numeric ones of a valid character), else 0.
std::size_t knownReference(std::u16string_view s, std::size_t i) {
    static constexpr std::u16string_view named[] = {u"&lt;", u"&gt;", u"&amp;", u"&quot;", u"&apos;"};
    for (auto n : named)
        if (s.substr(i, n.size()) == n) return n.size();
    if (s.substr(i, 2) != u"&#") return 0;
    std::size_t k = i + 2;
    bool hex = k < s.size() && (s[k] == 'x' || s[k] == 'X');
    if (hex) k++;
    Int code = 0;
    std::size_t digits = 0;
    for (; k < s.size() && s[k] != ';'; k++, digits++) {
        Int c = s[k], d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || digits >= 7) return 0;
        code = code * (hex ? 16 : 10) + d;
    }
    if (k >= s.size() || digits == 0 || !isXmlChar(code)) return 0;
    return k + 1 - i;
}

// The text as expat reads it. Game text writes '&' plainly ("Sound & Music"), and a reference
// the reader does not decode has always been kept as written: such an '&' becomes "&amp;".
// CDATA sections are copied as they are.
void appendEscaped(std::u16string& out, std::u16string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<' && s.substr(i, 9) == u"<![CDATA[") {
            std::size_t end = s.find(u"]]>", i + 9);
            end = end == std::u16string_view::npos ? s.size() : end + 3;
            out.append(s.substr(i, end - i));
            i = end;
        } else if (s[i] == '&') {
            std::size_t n = knownReference(s, i);
            out.append(n ? s.substr(i, n) : std::u16string_view(u"&amp;"));
            i += n ? n : 1;
        } else {
            out.push_back(s[i++]);
        }
    }
}

class Builder {
public:
    explicit Builder(bool fragment) : fragment(fragment) {
        doc->kind = Xml::Kind::Document;
        doc->nodeName = u"Document";
        stack->push(doc);
    }

    XML_Parser parser = nullptr;
    Xml* doc = new Xml();
    Array<Xml*>* stack = new Array<Xml*>();  // open elements, the document first
    bool fragment;
    bool inWrapper = false;  // the fragment's own element has been opened
    String failure;          // set when a handler stopped the parse
    std::string text;        // character data not yet made a node (UTF-8)

    Xml* top() const { return (*stack)[stack->length() - 1]; }
    Int depth() const { return stack->length() - 1; }

    void flushText() {
        if (text.empty()) return;
        Xml* t = new Xml();
        t->kind = Xml::Kind::Text;
        t->nodeValue = String::fromUtf8(text);
        top()->children->push(t);
        text.clear();
    }

    void start(const XML_Char* name, const XML_Char** atts) {
        flushText();
        if (fragment && !inWrapper) {
            inWrapper = true;
            return;
        }
        if (depth() >= Xml::MAX_DEPTH) return stop(u"elements nested too deep");
        Xml* e = new Xml();
        e->nodeName = String::fromUtf8(name);
        e->attributes = new Map<String, String>();
        // Only the attributes written on the element: defaults a document type declares are not.
        int specified = XML_GetSpecifiedAttributeCount(parser);
        for (int i = 0; i < specified && atts[i]; i += 2)
            e->attributes->set(String::fromUtf8(atts[i]), String::fromUtf8(atts[i + 1]));
        top()->children->push(e);
        stack->push(e);
    }

    void end() {
        flushText();
        if (depth() > 0) stack->pop();
    }

    void stop(const String& why) {
        if (failure.isNull()) failure = why;
        XML_StopParser(parser, XML_FALSE);
    }

    // Handlers run inside C code: nothing may be thrown through it.
    template <class F>
    static void guarded(void* self, F&& f) {
        auto* b = static_cast<Builder*>(self);
        if (!b->failure.isNull()) return;
        try {
            f(b);
        } catch (const Error& e) {
            b->stop(e.message());
        } catch (...) {
            b->stop(u"out of memory");
        }
    }
};

class ParserHandle {
public:
    ParserHandle() : p(XML_ParserCreate("UTF-16LE")) {}
    ~ParserHandle() {
        if (p) XML_ParserFree(p);
    }
    ParserHandle(const ParserHandle&) = delete;
    ParserHandle& operator=(const ParserHandle&) = delete;
    XML_Parser p;
};

// What a failed parse names, read from the text around where expat stopped: expat says that
// the text is wrong, these say which part of it a reader should look at.
class Diagnosis {
public:
    Diagnosis(std::u16string_view s, std::size_t at) : s(s), at(at < s.size() ? at : s.size()) {}

    // The unclosed or malformed construct that starts at or before the error, or null.
    String construct() {
        for (std::size_t i = at + 1; i-- > 0;) {
            if (i >= s.size() || s[i] != '<') continue;
            std::u16string_view rest = s.substr(i);
            if (rest.starts_with(u"</")) continue;
            if (rest.starts_with(u"<!--")) return unclosedUnless(i, u"-->", u"unclosed comment");
            if (rest.starts_with(u"<![CDATA[")) return unclosedUnless(i, u"]]>", u"unclosed CDATA");
            if (rest.starts_with(u"<?")) return unclosedUnless(i, u"?>", u"unclosed processing instruction");
            if (rest.starts_with(u"<!")) return s.find('>', i) == std::u16string_view::npos ? String(u"unclosed document type") : String();
            return startTag(i + 1);
        }
        return String();
    }

    // The element name of the closing tag at the error (expat points into it).
    String closingName() {
        std::size_t open = s.rfind(u"</", at + 1);
        if (open == std::u16string_view::npos) return String();
        std::size_t e = open + 2;
        while (e < s.size() && isNameChar(s[e])) e++;
        return String::fromUnits(s.data() + open + 2, static_cast<Int>(e - open - 2));
    }

private:
    String unclosedUnless(std::size_t from, std::u16string_view end, const String& what) {
        return s.find(end, from) == std::u16string_view::npos ? what : String();
    }

    void skipSpaces(std::size_t& i) {
        while (i < s.size() && isSpace(s[i])) i++;
    }
    String nameAt(std::size_t& i) {
        std::size_t start = i;
        while (i < s.size() && isNameChar(s[i])) i++;
        return String::fromUnits(s.data() + start, static_cast<Int>(i - start));
    }

    // Walks the start tag's attributes; names the first one that is malformed.
    String startTag(std::size_t i) {
        String element = nameAt(i);
        if (element.length() == 0) return String();
        auto* seen = new Map<String, bool>();
        for (;;) {
            skipSpaces(i);
            if (i >= s.size()) return u"unclosed element <" + element + u">";
            if (s[i] == '>' || s.substr(i, 2) == u"/>") return String();
            String key = nameAt(i);
            if (key.length() == 0) return String();
            skipSpaces(i);
            if (i >= s.size() || s[i] != '=') return u"expected = after attribute " + key;
            i++;
            skipSpaces(i);
            if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return u"expected a quoted value for attribute " + key;
            std::size_t close = s.find(s[i], i + 1);
            std::size_t lt = s.find('<', i + 1);
            if (close == std::u16string_view::npos || lt < close) return u"unclosed value of attribute " + key;
            if (seen->exists(key)) return u"duplicate attribute " + key;
            seen->set(key, true);
            i = close + 1;
        }
    }

    std::u16string_view s;
    std::size_t at;
};

}  // namespace

Xml* Xml::parse(const String& text) {
    std::u16string_view src(text.data() ? text.data() : u"", static_cast<std::size_t>(text.length()));
    if (!src.empty() && src[0] == 0xFEFF) src.remove_prefix(1);
    // A text with an XML declaration or a document type is a document: one root element. Any
    // other text is content, read inside an element of our own; a single root reads the same.
    Int droppedLines = 0;
    std::size_t lead = 0;
    while (lead < src.size() && isSpace(src[lead])) lead++;
    bool fragment = true;
    if (src.substr(lead).starts_with(u"<?xml") || src.find(u"<!DOCTYPE") != std::u16string_view::npos) {
        fragment = false;
        if (src.substr(lead).starts_with(u"<?xml")) {  // the declaration must come first
            for (std::size_t i = 0; i < lead; i++)
                if (src[i] == '\n') droppedLines++;
            src.remove_prefix(lead);
        }
    }
    std::u16string input;
    input.reserve(src.size() + 8);
    if (fragment) input.append(FRAGMENT_OPEN);
    appendEscaped(input, src);
    std::size_t closeAt = input.size();
    if (fragment) input.append(FRAGMENT_CLOSE);
    if (input.size() > static_cast<std::size_t>(INT_MAX / 2)) throw Error(u"Xml parse error: text too long at line 1");

    Builder b(fragment);
    ParserHandle h;
    if (!h.p) throw Error(u"Xml parse error: out of memory at line 1");
    b.parser = h.p;
    XML_SetUserData(h.p, &b);
    XML_SetElementHandler(
        h.p,
        [](void* u, const XML_Char* name, const XML_Char** atts) {
            Builder::guarded(u, [&](Builder* b) { b->start(name, atts); });
        },
        [](void* u, const XML_Char*) { Builder::guarded(u, [](Builder* b) { b->end(); }); });
    XML_SetCharacterDataHandler(h.p, [](void* u, const XML_Char* s, int len) {
        Builder::guarded(u, [&](Builder* b) { b->text.append(s, static_cast<std::size_t>(len)); });
    });
    // Comments, instructions and CDATA sections end the text before them, as they always did.
    XML_SetCommentHandler(h.p, [](void* u, const XML_Char*) { Builder::guarded(u, [](Builder* b) { b->flushText(); }); });
    XML_SetProcessingInstructionHandler(
        h.p, [](void* u, const XML_Char*, const XML_Char*) { Builder::guarded(u, [](Builder* b) { b->flushText(); }); });
    XML_SetCdataSectionHandler(
        h.p, [](void* u) { Builder::guarded(u, [](Builder* b) { b->flushText(); }); },
        [](void* u) { Builder::guarded(u, [](Builder* b) { b->flushText(); }); });

    XML_Status status = XML_Parse(h.p, reinterpret_cast<const char*>(input.data()), static_cast<int>(input.size() * 2), XML_TRUE);
    if (status == XML_STATUS_OK && b.failure.isNull()) return b.doc;

    Int line = static_cast<Int>(XML_GetCurrentLineNumber(h.p)) + droppedLines;
    String what = b.failure;
    if (what.isNull()) {
        XML_Error code = XML_GetErrorCode(h.p);
        XML_Index index = XML_GetCurrentByteIndex(h.p);
        std::size_t at = index < 0 ? input.size() : static_cast<std::size_t>(index) / 2;
        Diagnosis d(input, at);
        Int open = b.depth();
        if (code == XML_ERROR_TAG_MISMATCH) {
            if (fragment && at >= closeAt && open > 0) what = u"unclosed element <" + b.top()->nodeName + u">";
            else if (open == 0) what = u"unexpected </";
            else what = u"expected </" + b.top()->nodeName + u"> but found </" + d.closingName() + u">";
        } else {
            what = d.construct();
            if (what.isNull() && code == XML_ERROR_NO_ELEMENTS && open > 0)
                what = u"unclosed element <" + b.top()->nodeName + u">";
            if (what.isNull()) what = String::fromUtf8(XML_ErrorString(code));
        }
    }
    throw Error(u"Xml parse error: " + what + u" at line " + String::ofInt(line));
}

Xml* Xml::firstElement() const {
    for (Xml* c : *children)
        if (c->kind == Kind::Element) return c;
    return nullptr;
}

Array<Xml*>* Xml::elements() const {
    auto* out = new Array<Xml*>();
    for (Xml* c : *children)
        if (c->kind == Kind::Element) out->push(c);
    return out;
}

Array<Xml*>* Xml::elementsNamed(const String& name) const {
    auto* out = new Array<Xml*>();
    for (Xml* c : *children)
        if (c->kind == Kind::Element && c->nodeName == name) out->push(c);
    return out;
}

bool Xml::hasNode(const String& name) const {
    for (Xml* c : *children)
        if (c->kind == Kind::Element && c->nodeName == name) return true;
    return false;
}

Xml* Xml::node(const String& name) const {
    for (Xml* c : *children)
        if (c->kind == Kind::Element && c->nodeName == name) return c;
    throw Error(nodeName + u" is missing element " + name);
}

String Xml::get(const String& attribute) const { return attributes ? attributes->get(attribute) : String(); }

String Xml::att(const String& attribute) const {
    if (!has(attribute)) throw Error(nodeName + u" is missing attribute " + attribute);
    return attributes->get(attribute);
}

}  // namespace rt
