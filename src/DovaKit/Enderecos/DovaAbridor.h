#pragma once

#include <QUrl>

#include <functional>

// Opens a web address in the user's browser. Every address the kit opens goes
// through one of these, so tests hand in their own and see what would open.
// Gives whether the address was handed on.
using DovaAbridor = std::function<bool(const QUrl&)>;

namespace DovaEnderecos {

// A web address the program may open: valid, http or https, with a host.
bool ehEnderecoWeb(const QUrl& url);

// The desktop's opener (`QDesktopServices::openUrl`); it refuses, and opens
// nothing for, anything but a web address.
DovaAbridor sistema();

} // namespace DovaEnderecos
