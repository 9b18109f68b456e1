#pragma once
// The XML reader for the data files that come as XML (room maps, font descriptions) and for
// marked-up game text: expat parses, and this builds a tree of elements with their attributes
// and text and gives the lookups those readers need, failing with a message that names what is
// missing. A text with an XML declaration or a document type is a document with one root
// element; any other text is read as content, so several top-level nodes are fine. The five
// named entities and numeric ones are decoded; any other '&' (game text writes "Sound & Music")
// and entities a document type declares are kept as written. Comments, processing instructions
// and CDATA sections end the text node before them. Input is outside data: malformed text and
// nesting deeper than MAX_DEPTH are refused with an rt::Error.
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace rt {

class Xml : public Object {
public:
    enum class Kind { Document, Element, Text };

    // -- reading --
    // The document node; its children are the top-level nodes. Fails with "Xml parse error: "
    // + what + " at line " + line.
    static Xml* parse(const String& text);
    static constexpr Int MAX_DEPTH = 256;

    // -- lookups --
    // The first child element (the root, on a document), or null.
    Xml* firstElement() const;
    // Child elements, all or by name, in document order.
    Array<Xml*>* elements() const;
    Array<Xml*>* elementsNamed(const String& name) const;
    bool hasNode(const String& name) const;
    // The first child element of that name; fails with nodeName + " is missing element " + name.
    Xml* node(const String& name) const;
    bool has(const String& attribute) const { return attributes && attributes->exists(attribute); }
    // The attribute's value, or null when absent.
    String get(const String& attribute) const;
    // The attribute's value; fails with nodeName + " is missing attribute " + name.
    String att(const String& attribute) const;

    Kind kind = Kind::Element;
    String nodeName;   // elements; "Document" for the document
    String nodeValue;  // text nodes
    Map<String, String>* attributes = nullptr;
    Array<Xml*>* children = new Array<Xml*>();
};

}  // namespace rt
