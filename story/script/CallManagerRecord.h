/*
 * Turns a façade call into text such as FlagSet(5,4) and passes it to onOperation. Record picks a
 * Put overload for each argument by its type, so a new argument type needs its own overload.
 */
#pragma once
// The operation trace of CallManager (onOperation): "Name(arg,arg)". Used by the façade's own files only.
#include <sstream>
#include <string>

#include "story/script/CallManager.h"

namespace game {

namespace detail {
inline void Put(std::ostringstream& out, const std::string& v) {
    out << v;
}
// Without this overload a bool would be promoted to int and print as 1 or 0.
inline void Put(std::ostringstream& out, bool v) {
    out << (v ? "true" : "false");
}
inline void Put(std::ostringstream& out, int v) {
    out << v;
}
inline void Put(std::ostringstream& out, float v) {
    out << v;
}
inline void Put(std::ostringstream& out, const engine::Color& c) {
    out << c.r << '/' << c.g << '/' << c.b << '/' << c.a;
}
inline void Put(std::ostringstream& out, ModuleType v) {
    out << static_cast<int>(v);
}
inline void Put(std::ostringstream& out, ChatState v) {
    out << static_cast<int>(v);
}

} // namespace detail

template <typename... A> void CallManager::Record(std::string_view operation, const A&... args) {
    // With no listener, nothing is formatted.
    if (!onOperation) return;
    std::ostringstream out;
    out << operation << '(';
    bool first = true;
    ((out << (first ? "" : ","), detail::Put(out, args), first = false), ...);
    out << ')';
    onOperation(out.str());
}

} // namespace game
