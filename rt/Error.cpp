#include "rt/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>

#include "rt/Array.h"

namespace rt {

Error::Error(String message) : Error(ErrorKind::Message, message) {}

Error::Error(ErrorKind kind, String message, Object* payload) : kind_(kind), payload_(payload) {
    if (!message.isNull()) message_.assign(message.data(), static_cast<std::size_t>(message.length()));
    utf8_ = message.toStdString();
    depth_ = backtrace(frames_, MAX_FRAMES);
}

Array<String>* Error::stack() const {
    auto* out = new Array<String>();
    char** symbols = backtrace_symbols(frames_, depth_);
    if (!symbols) return out;
    for (int i = 0; i < depth_; i++) {
        // "binary(mangled+0x1f) [0x...]": keep the demangled function, else binary+offset.
        std::string line = symbols[i];
        std::size_t open = line.find('('), plus = line.find('+', open), close = line.find(')', open);
        std::string text = line;
        if (open != std::string::npos && close != std::string::npos) {
            std::string name = line.substr(open + 1, (plus < close ? plus : close) - open - 1);
            if (!name.empty()) {
                int status = 0;
                char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
                text = status == 0 && demangled ? demangled : name;
                std::free(demangled);
            } else {
                std::size_t slash = line.rfind('/', open);
                text = line.substr(slash == std::string::npos ? 0 : slash + 1, open - (slash == std::string::npos ? 0 : slash + 1)) +
                       line.substr(plus < close ? plus : close, close - (plus < close ? plus : close));
            }
        }
        // The error's own construction is not part of where it happened, and the program's
        // start-up frames below main say nothing about it either.
        if (text.rfind("rt::Error::Error", 0) == 0 || text.rfind("rt::throw", 0) == 0) continue;
        if (text == "main") break;
        out->push(String::fromUtf8(text));
    }
    std::free(symbols);
    return out;
}

String Error::message() const {
    return String::fromUnits(message_.data(), static_cast<Int>(message_.size()));
}

void throwNull(const char16_t* what) { throw Error(ErrorKind::NullReference, String::fromUnits(what)); }

void throwOutOfRange(Int index, Int length) {
    throw Error(ErrorKind::OutOfRange, String(u"Index ") + String::ofInt(index) + u" out of range 0.." +
                                           String::ofInt(length));
}

}  // namespace rt
