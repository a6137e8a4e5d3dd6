#pragma once
// Inside platform/ only: running a standard dialog (a Qt dialog) the way every one of them runs.
#include <QDialog>
#include <functional>

#include "platform/gui/standard_dialog.h"
#include "platform/user/types.h"

namespace gui::detail {

// Whether a box or dialog may be shown here: only on the GUI thread. Elsewhere it is refused
// with a line on the standard error stream naming what was asked for.
bool MayShowDialog(const char* what);
// The widget of the owner (a window object of the library, or null), of a window handle.
QWidget* OwnerWidget(OBJECT* owner);
QWidget* OwnerWidget(user::HWND owner);
// Qt's own texts of its dialogs (and of its help viewer) in the language of DIALOGLANGUAGE;
// installed anew when that language has changed.
void InstallDesktopTranslations();
// Runs the dialog modally to its owner's window, centred over it, hands it to the observer of
// its kind when one is set, and answers whether it was accepted. choose implements
// DIALOGUSER::CHOOSE for the kind (may be empty).
bool RunStandardDialog(QDialog& dialog, DIALOGKIND kind, OBJECT* owner,
                       std::function<void(const USUAL&)> choose = {});
bool RunStandardDialog(QDialog& dialog, DIALOGKIND kind, QWidget* ownerWidget,
                       std::function<void(const USUAL&)> choose = {});

}  // namespace gui::detail
