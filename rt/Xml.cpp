#include "rt/Xml.h"

#include "rt/Error.h"

namespace rt {

namespace {

class Parser {
public:
    explicit Parser(const String& s) : s(s) {}

    Xml* document() {
        Xml* doc = new Xml();
        doc->kind = Xml::Kind::Document;
        doc->nodeName = u"Document";
        if (s.charCodeAt(0) == 0xFEFF) pos++;
        content(doc, 0);
        if (pos < s.length()) fail(u"unexpected </");
        return doc;
    }

private:
    [[noreturn]] void fail(const String& what) {
        Int line = 1;
        for (Int i = 0; i < pos && i < s.length(); i++)
            if (s.charCodeAt(i) == '\n') line++;
        throw Error(u"Xml parse error: " + what + u" at line " + String::ofInt(line));
    }

    Int at(Int i = 0) const { return s.charCodeAt(pos + i); }
    bool startsHere(const String& t) const {
        for (Int i = 0; i < t.length(); i++)
            if (s.charCodeAt(pos + i) != t.charCodeAt(i)) return false;
        return true;
    }
    static bool isSpace(Int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameChar(Int c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == ':' || c == '.' || c >= 0x80;
    }
    void skipSpaces() {
        while (pos < s.length() && isSpace(at())) pos++;
    }
    // Moves past the next occurrence of end; fails when there is none.
    void skipPast(const String& end, const String& what) {
        Int i = s.indexOf(end, pos);
        if (i < 0) fail(u"unclosed " + what);
        pos = i + end.length();
    }
    String name() {
        Int start = pos;
        while (pos < s.length() && isNameChar(at())) pos++;
        if (pos == start) fail(u"expected a name");
        return s.substring(start, pos);
    }

    // Text up to stop (not included) with its entities decoded.
    String decoded(Int start, Int end) {
        String raw = s.substring(start, end);
        if (raw.indexOf(u"&") < 0) return raw;
        String out = String::empty();
        Int i = 0;
        while (i < raw.length()) {
            Int amp = raw.indexOf(u"&", i);
            if (amp < 0) break;
            out += raw.substring(i, amp);
            Int semi = raw.indexOf(u";", amp);
            String entity = semi < 0 ? String() : raw.substring(amp + 1, semi);
            String replacement;
            if (entity == u"lt") replacement = u"<";
            else if (entity == u"gt") replacement = u">";
            else if (entity == u"amp") replacement = u"&";
            else if (entity == u"quot") replacement = u"\"";
            else if (entity == u"apos") replacement = u"'";
            else if (!entity.isNull() && entity.startsWith(u"#")) {
                bool hex = entity.startsWith(u"#x") || entity.startsWith(u"#X");
                String digits = entity.substring(hex ? 2 : 1);
                Int code = 0;
                bool ok = digits.length() > 0 && digits.length() <= 7;
                for (Int k = 0; ok && k < digits.length(); k++) {
                    Int c = digits.charCodeAt(k), d = -1;
                    if (c >= '0' && c <= '9') d = c - '0';
                    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                    if (d < 0) ok = false;
                    else code = code * (hex ? 16 : 10) + d;
                }
                if (ok && code <= 0x10FFFF) replacement = String::fromCharCode(code);
            }
            if (replacement.isNull()) {  // not an entity we know: kept as written
                out += u"&";
                i = amp + 1;
            } else {
                out += replacement;
                i = semi + 1;
            }
        }
        return out + raw.substring(i);
    }

    void addText(Xml* parent, const String& text) {
        if (text.length() == 0) return;
        Xml* t = new Xml();
        t->kind = Xml::Kind::Text;
        t->nodeValue = text;
        parent->children->push(t);
    }

    // Children of parent until its closing tag (or the end, for the document).
    void content(Xml* parent, Int depth) {
        while (pos < s.length()) {
            if (at() != '<') {
                Int start = pos;
                while (pos < s.length() && at() != '<') pos++;
                addText(parent, decoded(start, pos));
                continue;
            }
            if (startsHere(u"<!--")) {
                skipPast(u"-->", u"comment");
            } else if (startsHere(u"<![CDATA[")) {
                Int start = pos + 9;
                skipPast(u"]]>", u"CDATA");
                addText(parent, s.substring(start, pos - 3));
            } else if (startsHere(u"<?")) {
                skipPast(u"?>", u"processing instruction");
            } else if (startsHere(u"<!")) {
                // A document type, with or without an internal subset in brackets.
                Int bracket = 0;
                while (pos < s.length() && !(at() == '>' && bracket == 0)) {
                    if (at() == '[') bracket++;
                    if (at() == ']') bracket--;
                    pos++;
                }
                if (pos >= s.length()) fail(u"unclosed document type");
                pos++;
            } else if (startsHere(u"</")) {
                if (parent->kind == Xml::Kind::Document) fail(u"unexpected </");
                pos += 2;
                String closing = name();
                if (closing != parent->nodeName)
                    fail(u"expected </" + parent->nodeName + u"> but found </" + closing + u">");
                skipSpaces();
                if (at() != '>') fail(u"expected >");
                pos++;
                return;
            } else {
                element(parent, depth + 1);
            }
        }
        if (parent->kind != Xml::Kind::Document) fail(u"unclosed element <" + parent->nodeName + u">");
    }

    void element(Xml* parent, Int depth) {
        if (depth > Xml::MAX_DEPTH) fail(u"elements nested too deep");
        pos++;  // '<'
        Xml* e = new Xml();
        e->nodeName = name();
        e->attributes = new Map<String, String>();
        parent->children->push(e);
        for (;;) {
            skipSpaces();
            if (pos >= s.length()) fail(u"unclosed element <" + e->nodeName + u">");
            if (startsHere(u"/>")) {
                pos += 2;
                return;
            }
            if (at() == '>') {
                pos++;
                content(e, depth);
                return;
            }
            String key = name();
            skipSpaces();
            if (at() != '=') fail(u"expected = after attribute " + key);
            pos++;
            skipSpaces();
            Int quote = at();
            if (quote != '"' && quote != '\'') fail(u"expected a quoted value for attribute " + key);
            Int start = ++pos;
            while (pos < s.length() && at() != quote) pos++;
            if (pos >= s.length()) fail(u"unclosed value of attribute " + key);
            if (e->attributes->exists(key)) fail(u"duplicate attribute " + key);
            e->attributes->set(key, decoded(start, pos));
            pos++;
        }
    }

    const String& s;
    Int pos = 0;
};

}  // namespace

Xml* Xml::parse(const String& text) { return Parser(text).document(); }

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
