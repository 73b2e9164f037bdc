#pragma once

#include "core/base/Outcome.h"

#include <QString>

// Making orvella-receive the user's handler of orvella:// links, so that a push from Lumora can
// be tried on a desktop without the companion app. Asked for, never done unasked: the real app,
// once installed, takes the links back the same way.
namespace SchemeHandler {

// The desktop entry's file name, in the user's applications folder.
inline constexpr auto entryName = "orvella-receive.desktop";

// A desktop entry that opens orvella:// links with `program`, hidden from menus. Refused when
// the path holds characters an Exec line cannot carry as they are.
Result<QByteArray> entry(const QString& program);

// Writes the entry into `applications` (made when missing) and makes it the default handler of
// x-scheme-handler/orvella with `xdg-mime`; done with the entry's path.
Result<QString> install(const QString& program, const QString& applications);

} // namespace SchemeHandler
