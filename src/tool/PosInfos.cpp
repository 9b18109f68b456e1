#include "tool/PosInfos.h"

#include <string_view>

namespace tool {

namespace {

// The project's root as the compiler spelt it: this file's own path without its place in the
// tree. Positions of files under it are shown relative to it.
std::string_view projectRoot() {
    static const std::string_view root = [] {
        std::string_view self = std::source_location::current().file_name();
        std::string_view tail = "src/tool/PosInfos.cpp";
        if (self.size() >= tail.size() && self.substr(self.size() - tail.size()) == tail)
            return self.substr(0, self.size() - tail.size());
        return std::string_view();
    }();
    return root;
}

// The qualified name of a function from the compiler's signature text
// ("static rt::Bytes* tool::File::getBytes(const rt::String&)" gives "tool::File::getBytes").
// A lambda stands for the function that holds it; a member of a local class keeps the
// enclosing function in its scope ("f()::Local::run").
std::string_view qualifiedName(const char* signature) {
    std::string_view s = signature;
    if (std::size_t with = s.find(" [with "); with != std::string_view::npos) s = s.substr(0, with);
    for (;;) {
        std::size_t lambda = s.rfind("::<lambda");
        if (lambda == std::string_view::npos || s.find(')', lambda) == std::string_view::npos) break;
        s = s.substr(0, lambda);
    }
    // Drop the parameter list: from the last ")" back to its "(".
    std::size_t close = s.rfind(')');
    if (close != std::string_view::npos) {
        int depth = 0;
        for (std::size_t i = close + 1; i-- > 0;) {
            if (s[i] == ')') depth++;
            if (s[i] == '(' && --depth == 0) {
                s = s.substr(0, i);
                break;
            }
        }
    }
    // Drop the return type: up to the last space outside brackets.
    int depth = 0;
    for (std::size_t i = s.size(); i-- > 0;) {
        char c = s[i];
        if (c == ')' || c == '>') depth++;
        if (c == '(' || c == '<') depth--;
        if (c == ' ' && depth == 0) return s.substr(i + 1);
    }
    return s;
}

// Where the method's name starts: after the last "::" outside brackets.
std::size_t lastScope(std::string_view name) {
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 1;) {
        char c = name[i];
        if (c == ')' || c == '>') depth++;
        if (c == '(' || c == '<') depth--;
        if (depth == 0 && c == ':' && name[i - 1] == ':') return i - 1;
    }
    return std::string_view::npos;
}

rt::String dotted(std::string_view scoped) {
    std::string_view rest = scoped;
    rt::String out = rt::String::empty();
    for (;;) {
        std::size_t sep = rest.find("::");
        if (sep == std::string_view::npos) return out + rt::String::fromUtf8(rest);
        out = out + rt::String::fromUtf8(rest.substr(0, sep)) + u".";
        rest = rest.substr(sep + 2);
    }
}

}  // namespace

PosInfos PosInfos::none() {
    PosInfos p;
    p.present = false;
    return p;
}

rt::String PosInfos::fileName() const {
    std::string_view file = at.file_name();
    std::string_view root = projectRoot();
    if (!root.empty() && file.substr(0, root.size()) == root) file.remove_prefix(root.size());
    return rt::String::fromUtf8(file);
}

rt::String PosInfos::className() const {
    std::string_view name = qualifiedName(at.function_name());
    std::size_t sep = lastScope(name);
    return sep == std::string_view::npos ? rt::String::empty() : dotted(name.substr(0, sep));
}

rt::String PosInfos::methodName() const {
    std::string_view name = qualifiedName(at.function_name());
    std::size_t sep = lastScope(name);
    return rt::String::fromUtf8(sep == std::string_view::npos ? name : name.substr(sep + 2));
}

}  // namespace tool
