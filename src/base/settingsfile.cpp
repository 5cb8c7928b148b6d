/*
 * Reads and rewrites an options file in which a value is known only by its line number, counted
 * from 0. Loading splits the bytes into lines, rejoins currency names that line breaks had split,
 * then converts line by line up to the first colour or number that fails. Saving reads the file
 * again through the same splitting and rejoining, so both use the same numbering, changes only
 * option lines and replaces the file whole. Colours go through a number form shared by names,
 * system colours and plain values.
 */
#include "base/settingsfile.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/sharedstate.h"
#include "base/wholefile.h"
#include "i18n/base_texts.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPalette>

#include <algorithm>
#include <iterator>
#include <utility>

namespace stavex {

namespace {

// Accepts both "\n" and "\r\n" line ends. An empty file gives no lines; a blank last line that has
// its own line end is kept.
QList<QByteArray> splitLines(const QByteArray &content) {
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line, not a line
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The quoted text is filled in last, so a "%1" inside it is not taken for a place marker.
QString lineError(int number, const QString &text, i18n::Lang lang) {
    return i18n::baseMessage("settingsLine", lang).arg(number).arg(quotedText(text));
}

} // namespace

// Takes a decimal or "$" hexadecimal number with an optional sign; empty text or a lone sign gives
// nothing.
std::optional<int> parseSettingsInt(const QString &text) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    bool ok = false;
    qlonglong value = 0;
    // toLongLong would itself accept blanks and a sign, so without the digit test "--5" would read
    // as 5.
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        value = t.toLongLong(&ok, 10);
    // The full unsigned 32-bit range is let through, because colour numbers such as "$FF00000F"
    // need the top bit.
    if (!ok || value > 0xFFFFFFFFLL)
        return std::nullopt;
    if (value > 0x7FFFFFFF)
        value -= 0x100000000LL; // "$FFFFFFFF" is -1 as a 32-bit number
    // "-2147483648" comes out right too: 2147483648 wraps to its negative above, is negated back,
    // and the cast wraps it again.
    return static_cast<int>(negative ? -value : value);
}

namespace {

// System colours: the number is 0xFF000000 plus the index into this table; each
// takes the colour of the palette role that plays the same part here.
struct SystemColour {
    // In lower case, as the lookup lowers its text first; null marks an index that is no colour.
    const char *name;
    QPalette::ColorRole role;
};

// The position is the system colour's index, so entries must not be moved or dropped: "clwindow"
// is entry 5 and has the number 0xFF000005.
constexpr SystemColour kSystemColours[] = {
    {"clscrollbar", QPalette::Button},
    {"clbackground", QPalette::Window},
    {"clactivecaption", QPalette::Highlight},
    {"clinactivecaption", QPalette::Midlight},
    {"clmenu", QPalette::Window},
    {"clwindow", QPalette::Base},
    {"clwindowframe", QPalette::Shadow},
    {"clmenutext", QPalette::WindowText},
    {"clwindowtext", QPalette::Text},
    {"clcaptiontext", QPalette::HighlightedText},
    {"clactiveborder", QPalette::Window},
    {"clinactiveborder", QPalette::Window},
    {"clappworkspace", QPalette::Mid},
    {"clhighlight", QPalette::Highlight},
    {"clhighlighttext", QPalette::HighlightedText},
    {"clbtnface", QPalette::Button},
    {"clbtnshadow", QPalette::Dark},
    {"clgraytext", QPalette::PlaceholderText},
    {"clbtntext", QPalette::ButtonText},
    {"clinactivecaptiontext", QPalette::WindowText},
    {"clbtnhighlight", QPalette::Light},
    {"cl3ddkshadow", QPalette::Shadow},
    {"cl3dlight", QPalette::Midlight},
    {"clinfotext", QPalette::ToolTipText},
    {"clinfobk", QPalette::ToolTipBase},
    {nullptr, QPalette::NoRole}, // index 25 is not a colour
    {"clhotlight", QPalette::Link},
    {"clgradientactivecaption", QPalette::Highlight},
    {"clgradientinactivecaption", QPalette::Midlight},
    {"clmenuhighlight", QPalette::Highlight},
    {"clmenubar", QPalette::Window},
};

// The top byte tells the kinds of number apart: 0xFF for a system colour, 0 for a plain one. The
// two special values have other top bytes and are compared whole.
constexpr quint32 kSystemColourBase = 0xFF000000u;
constexpr quint32 kColourNone = 0x1FFFFFFFu;
constexpr quint32 kColourDefault = 0x20000000u;

// A colour number as the toolkit stores it: the fixed names, the system colours
// and the two "no colour of its own" values.
const QHash<QString, quint32> &colourNames() {
    // Built once, at the first call, and then shared by every lookup.
    static const QHash<QString, quint32> names = [] {
        QHash<QString, quint32> map = {
            {QStringLiteral("clblack"), 0x000000},
            {QStringLiteral("clmaroon"), 0x000080},
            {QStringLiteral("clgreen"), 0x008000},
            {QStringLiteral("clolive"), 0x008080},
            {QStringLiteral("clnavy"), 0x800000},
            {QStringLiteral("clpurple"), 0x800080},
            {QStringLiteral("clteal"), 0x808000},
            {QStringLiteral("clgray"), 0x808080},
            {QStringLiteral("clsilver"), 0xC0C0C0},
            {QStringLiteral("clred"), 0x0000FF},
            {QStringLiteral("cllime"), 0x00FF00},
            {QStringLiteral("clyellow"), 0x00FFFF},
            {QStringLiteral("clblue"), 0xFF0000},
            {QStringLiteral("clfuchsia"), 0xFF00FF},
            {QStringLiteral("claqua"), 0xFFFF00},
            {QStringLiteral("clltgray"), 0xC0C0C0},
            {QStringLiteral("cldkgray"), 0x808080},
            {QStringLiteral("clwhite"), 0xFFFFFF},
            {QStringLiteral("clmoneygreen"), 0xC0DCC0},
            {QStringLiteral("clskyblue"), 0xF0CAA6},
            {QStringLiteral("clcream"), 0xF0FBFF},
            {QStringLiteral("clmedgray"), 0xA4A0A0},
            {QStringLiteral("clnone"), kColourNone},
            {QStringLiteral("cldefault"), kColourDefault},
        };
        // The index also advances over the nameless entry; otherwise "clhotlight" would get 25 and
        // not 26.
        quint32 index = 0;
        for (const SystemColour &c : kSystemColours) {
            if (c.name)
                map.insert(QLatin1String(c.name), kSystemColourBase | index);
            ++index;
        }
        return map;
    }();
    return names;
}

// The palette is asked at each call, so a system colour follows the palette in force at that
// moment.
std::optional<QColor> colourFromNumber(quint32 value) {
    // These two must be tested first, as the top-byte test further down would refuse them.
    if (value == kColourNone || value == kColourDefault)
        return QPalette().color(QPalette::Window);
    if ((value & 0xFF000000u) == kSystemColourBase) {
        const quint32 index = value & 0x00FFFFFFu;
        // The bounds test comes before the table is read, since the index is whatever the file
        // holds in its low three bytes.
        if (index >= std::size(kSystemColours) || !kSystemColours[index].name)
            return std::nullopt;
        return QPalette().color(kSystemColours[index].role);
    }
    // A top byte other than 0 or 0xFF belongs to no known kind, so 0x01000000 is refused.
    if (value & 0xFF000000u)
        return std::nullopt;
    // Red is the lowest byte and blue the third: 0x000080 is a red of 128.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// Text that is no known name is still tried as a number, so either form works where names are
// allowed.
std::optional<QColor> parseSettingsColour(const QString &text, bool allowNames) {
    if (allowNames) {
        const auto it = colourNames().constFind(text.trimmed().toLower());
        if (it != colourNames().constEnd())
            return colourFromNumber(it.value());
    }
    const std::optional<int> number = parseSettingsInt(text);
    if (!number)
        return std::nullopt;
    // The cast restores the unsigned form: "-16777201" becomes 0xFF00000F, index 15, the button
    // colour.
    return colourFromNumber(static_cast<quint32>(*number));
}

namespace {

// Applies the lines by number.
LoadedSettings readLines(const QList<QByteArray> &lines, i18n::Lang lang) {
    // A failure returns what the earlier lines gave, with failedLine set to the line at fault.
    // Lines absent from a short file leave their values unset and are no error.
    LoadedSettings out;
    for (int number = 0; number < lines.size(); ++number) {
        const QString text = fromAnsi(lines.at(number));
        // An on/off line cannot fail: anything but exactly "1", even " 1", means off.
        const bool isOne = text == QLatin1String("1");
        switch (number) {
        case 0:
            out.caption = text;
            break;
        case 1:
        case 2:
        case 3:
        case 4: {
            const std::optional<QColor> colour = parseSettingsColour(text, number == 1);
            if (!colour) {
                out.error = lineError(number, text, lang);
                out.failedLine = number;
                return out;
            }
            (number == 1   ? out.windowColour
             : number == 2 ? out.subtractButtonColour
             : number == 3 ? out.addButtonColour
                           : out.tabColour) = colour;
            break;
        }
        case 6:
            out.currency1 = isOne;
            break;
        case 8:
            out.noSound = isOne;
            break;
        case 10:
            out.cutting = isOne;
            break;
        case 12:
            out.drawing = isOne;
            break;
        case 14:
        case 16: {
            // The cut works on the file's bytes and comes before the test, so a control character
            // past the capacity does not refuse the name.
            const QByteArray name = lines.at(number).left(kCurrencyNameCapacity);
            // A refused name does not set failedLine. soundLines relies on this: a rejoined name
            // contains a line break, yet the layout must still count as converting.
            if (hasControlCharacter(name))
                out.refused << lineError(number, fromAnsi(name), lang);
            else
                (number == 14 ? out.currencyName1 : out.currencyName2) = name;
            break;
        }
        case 18:
        case 20:
        case 22: {
            // Unlike a bad name, a bad number ends the reading.
            const std::optional<int> value = parseSettingsInt(text);
            if (!value) {
                out.error = lineError(number, text, lang);
                out.failedLine = number;
                return out;
            }
            (number == 18   ? out.themeNumber
             : number == 20 ? out.hideBanner
                            : out.hideLinkButtons) = value;
            break;
        }
        default:
            break;
        }
    }
    return out;
}

// Joins the count lines after line at to it, with the line breaks that split them;
// false when the joined line is longer than a name could be.
bool joinName(QList<QByteArray> &lines, int at, int count) {
    // "ab" and "cd" become "ab\ncd", five bytes. The count lines after line at must exist.
    QByteArray name = lines.at(at);
    for (int i = 1; i <= count; ++i)
        name += '\n' + lines.at(at + i);
    // Nothing has been changed yet, so on false the list is as it was. With count 0 this still
    // checks the length of the single line.
    if (name.size() > kCurrencyNameCapacity)
        return false;
    lines[at] = name;
    lines.remove(at + 1, count);
    return true;
}

// The lines as the file was meant to be: a currency name split over several lines
// by its line breaks is one line again. Names were at most 10 bytes, line breaks
// included, so no longer line (the notes between the options) is taken for part
// of one. The first joining that makes every option convert wins, the fewest
// lines joined and the first name first; the lines after line 22 stay as they are.
QList<QByteArray> soundLines(const QList<QByteArray> &lines) {
    const qsizetype extra = lines.size() - kSettingsLineCount;
    // Success leaves failedLine negative and so returns here too. A failure on a colour line lies
    // before the names, where no joining could help.
    if (extra <= 0 || readLines(lines, i18n::Lang::None).failedLine <= 14)
        return lines;
    // Each break takes a byte of a name, so two names cannot hold more breaks than this; the limit
    // also bounds the trials.
    const qsizetype most = std::min<qsizetype>(extra, 2 * kCurrencyNameCapacity);
    for (int joined = 1; joined <= most; ++joined) {
        for (int first = joined; first >= 0; --first) {
            // Takes exactly as many extra lines as will be joined, so the head ends up with the
            // normal number of lines.
            QList<QByteArray> head = lines.mid(0, kSettingsLineCount + joined);
            if (!joinName(head, 14, first) || !joinName(head, 16, joined - first))
                continue;
            if (readLines(head, i18n::Lang::None).failedLine < 0)
                return head + lines.mid(kSettingsLineCount + joined);
        }
    }
    // No joining helped: the lines go back unchanged, and the reader reports the failure it finds
    // in them.
    return lines;
}

// A value on one line: a line break would split it and move every later line down.
QByteArray oneLine(QByteArray value) {
    // The characters are dropped, not replaced: "ab\ncd" is stored as "abcd".
    value.removeIf(isControlCharacter);
    return value;
}

} // namespace

// A file that cannot be opened is reported in error with no option set, while saveSettings raises
// FileError for it.
LoadedSettings loadSettings(const QString &path, i18n::Lang lang) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LoadedSettings out;
        out.error = i18n::baseMessage("fileOpen", lang).arg(path, file.errorString());
        return out;
    }
    return readLines(soundLines(splitLines(file.readAll())), lang);
}

// Needs an existing file, because the caption, the colours and the notes are carried over from it.
// Names that were split are written back as one line each.
void saveSettings(const QString &path, const SettingsToSave &values, i18n::Lang lang) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(i18n::baseMessage("fileOpen", lang).arg(path, in.errorString()));
    QList<QByteArray> lines = soundLines(splitLines(in.readAll()));
    in.close();
    // The assignments below use fixed line numbers, so a shorter list must be refused before any
    // of them.
    if (lines.size() < kSettingsLineCount) {
        throw FileError(i18n::baseMessage("settingsTooShort", lang)
                            .arg(path)
                            .arg(lines.size())
                            .arg(kSettingsLineCount));
    }
    const auto flag = [](bool on) { return on ? QByteArray("1") : QByteArray("0"); };
    if (values.currency1 && values.firstUnreadLine > 6)
        lines[6] = "1";
    if (values.currency2 && values.firstUnreadLine > 6)
        lines[6] = "0";
    const QList<std::pair<int, QByteArray>> options = {
        {8, flag(values.noSound)},
        {10, flag(values.cutting)},
        {12, flag(values.drawing)},
        {14, values.currencyName1},
        {16, values.currencyName2},
        {18, QByteArray::number(values.themeNumber)},
        {20, QByteArray::number(values.hideBanner)},
        {22, QByteArray::number(values.hideLinkButtons)},
    };
    for (const auto &[number, text] : options) {
        if (number < values.firstUnreadLine)
            lines[number] = oneLine(text);
    }

    QByteArray bytes;
    // Every line gets "\r\n", whatever end it had before; splitLines drops the last one again at
    // the next reading.
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    writeFileWhole(path, bytes, lang);
}

} // namespace stavex
