#pragma once

#include "i18n/texts.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace stavex {

// "stavex.ini": a list of CR LF lines in Windows-1251 addressed by number.
// Lines 0 to 4 are read only; even lines 6 to 22 are options read at start and
// written back at exit; every other line is kept byte for byte.
inline constexpr int kSettingsLineCount = 23;

// What loading found. Lines are applied in order; a line that does not convert
// stops the load there: the values read before it are kept and error says why.
// A currency name holding a control character is refused without stopping the
// load: the name keeps its start value and refused says why.
//
// A name with a line break, written by an earlier version, split its line and
// moved every later line down. Such a file has more than 23 lines and a later
// option that does not convert; it is read with the parts of the name joined
// again (so the name is refused) and the later lines back in their places, and
// saveSettings writes it back so.
struct LoadedSettings {
    std::optional<QString> caption;             // line 0
    std::optional<QColor> windowColour;         // line 1, a colour name or number
    std::optional<QColor> subtractButtonColour; // line 2, "вычесть"
    std::optional<QColor> addButtonColour;      // line 3, " Прибавить"
    std::optional<QColor> tabColour;            // line 4
    std::optional<bool> currency1;              // line 6: true ticks the first currency
    std::optional<bool> noSound;                // line 8
    std::optional<bool> cutting;                // line 10
    std::optional<bool> drawing;                // line 12
    std::optional<QByteArray> currencyName1;    // line 14, at most 10 bytes
    std::optional<QByteArray> currencyName2;    // line 16
    std::optional<int> themeNumber;             // line 18
    std::optional<int> hideBanner;              // line 20
    std::optional<int> hideLinkButtons;         // line 22
    QStringList refused;                        // a message for each refused name
    QString error;                              // empty when the whole file was read
    int failedLine = -1;                        // the line that stopped the load, or -1
};

// The options written back at exit.
struct SettingsToSave {
    bool currency1 = true;
    bool currency2 = false;
    bool noSound = false;
    bool cutting = true;
    bool drawing = true;
    QByteArray currencyName1;
    QByteArray currencyName2;
    int themeNumber = 0;
    int hideBanner = 0;
    int hideLinkButtons = 0;
    // Options on this line and after it were never read (the load stopped on a bad
    // line) and keep their bytes; the live values behind them are start values.
    int firstUnreadLine = kSettingsLineCount;
};

// Errors are in lang.
LoadedSettings loadSettings(const QString &path, i18n::Lang lang);

// Replaces the option lines of the file in one step (writeFileWhole). A control
// character in a value is left out, so that every value stays on its own line.
// Throws FileError (in lang) when the file is missing, shorter than 23 lines or
// cannot be written; the file is then left as it was.
void saveSettings(const QString &path, const SettingsToSave &values, i18n::Lang lang);

// A colour as the settings file writes it: red in the low byte, decimal or "$" hex;
// names (clRed, clBtnFace, ...) only where allowNames is set. System colours, by
// name or as a number with the high byte set (-16777201 is the button face), are
// taken from the matching role of the application palette.
std::optional<QColor> parseSettingsColour(const QString &text, bool allowNames);

// A whole number as the settings file writes it (optional sign, decimal or "$" hex).
std::optional<int> parseSettingsInt(const QString &text);

} // namespace stavex
