#include "base/settingsfile.h"

#include "base/errors.h"
#include "base/numericinput.h"
#include "base/sharedstate.h"
#include "i18n/base_texts.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSaveFile>

namespace stavex {

namespace {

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

QString lineError(int number, const QString &text, i18n::Lang lang) {
    return i18n::baseMessage("settingsLine", lang).arg(number).arg(text);
}

} // namespace

std::optional<int> parseSettingsInt(const QString &text) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    bool ok = false;
    qlonglong value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        value = t.toLongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFLL)
        return std::nullopt;
    if (value > 0x7FFFFFFF)
        value -= 0x100000000LL; // "$FFFFFFFF" is -1 as a 32-bit number
    return static_cast<int>(negative ? -value : value);
}

std::optional<QColor> parseSettingsColour(const QString &text, bool allowNames) {
    static const QHash<QString, QRgb> names = {
        {QStringLiteral("clblack"), qRgb(0, 0, 0)},
        {QStringLiteral("clmaroon"), qRgb(128, 0, 0)},
        {QStringLiteral("clgreen"), qRgb(0, 128, 0)},
        {QStringLiteral("clolive"), qRgb(128, 128, 0)},
        {QStringLiteral("clnavy"), qRgb(0, 0, 128)},
        {QStringLiteral("clpurple"), qRgb(128, 0, 128)},
        {QStringLiteral("clteal"), qRgb(0, 128, 128)},
        {QStringLiteral("clgray"), qRgb(128, 128, 128)},
        {QStringLiteral("clsilver"), qRgb(192, 192, 192)},
        {QStringLiteral("clred"), qRgb(255, 0, 0)},
        {QStringLiteral("cllime"), qRgb(0, 255, 0)},
        {QStringLiteral("clyellow"), qRgb(255, 255, 0)},
        {QStringLiteral("clblue"), qRgb(0, 0, 255)},
        {QStringLiteral("clfuchsia"), qRgb(255, 0, 255)},
        {QStringLiteral("claqua"), qRgb(0, 255, 255)},
        {QStringLiteral("clwhite"), qRgb(255, 255, 255)},
        {QStringLiteral("clmoneygreen"), qRgb(192, 220, 192)},
        {QStringLiteral("clskyblue"), qRgb(166, 202, 240)},
        {QStringLiteral("clcream"), qRgb(255, 251, 240)},
        {QStringLiteral("clmedgray"), qRgb(160, 160, 164)},
        {QStringLiteral("clbtnface"), qRgb(240, 240, 240)},
        {QStringLiteral("clwindow"), qRgb(255, 255, 255)},
        {QStringLiteral("clwindowtext"), qRgb(0, 0, 0)},
        {QStringLiteral("clbtnshadow"), qRgb(160, 160, 160)},
        {QStringLiteral("clbtnhighlight"), qRgb(255, 255, 255)},
        {QStringLiteral("clinfobk"), qRgb(255, 255, 225)},
        {QStringLiteral("clgradientactivecaption"), qRgb(185, 209, 234)},
        {QStringLiteral("clgradientinactivecaption"), qRgb(215, 228, 242)},
    };
    if (allowNames) {
        const auto it = names.constFind(text.trimmed().toLower());
        if (it != names.constEnd())
            return QColor(it.value());
    }
    const std::optional<int> number = parseSettingsInt(text);
    if (!number)
        return std::nullopt;
    const quint32 bgr = static_cast<quint32>(*number);
    if (bgr & 0xFF000000u) // system colour indices are not plain colours
        return std::nullopt;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

LoadedSettings loadSettings(const QString &path, i18n::Lang lang) {
    LoadedSettings out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = i18n::baseMessage("fileOpen", lang).arg(path, file.errorString());
        return out;
    }
    const QList<QByteArray> lines = splitLines(file.readAll());
    for (int number = 0; number < lines.size(); ++number) {
        const QString text = fromAnsi(lines.at(number));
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
            out.currencyName1 = lines.at(number).left(kCurrencyNameCapacity);
            break;
        case 16:
            out.currencyName2 = lines.at(number).left(kCurrencyNameCapacity);
            break;
        case 18:
        case 20:
        case 22: {
            const std::optional<int> value = parseSettingsInt(text);
            if (!value) {
                out.error = lineError(number, text, lang);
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

void saveSettings(const QString &path, const SettingsToSave &values, i18n::Lang lang) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(i18n::baseMessage("fileOpen", lang).arg(path, in.errorString()));
    QList<QByteArray> lines = splitLines(in.readAll());
    in.close();
    if (lines.size() < kSettingsLineCount) {
        throw FileError(i18n::baseMessage("settingsTooShort", lang)
                            .arg(path)
                            .arg(lines.size())
                            .arg(kSettingsLineCount));
    }
    const auto flag = [](bool on) { return on ? QByteArray("1") : QByteArray("0"); };
    if (values.currency1)
        lines[6] = "1";
    if (values.currency2)
        lines[6] = "0";
    lines[8] = flag(values.noSound);
    lines[10] = flag(values.cutting);
    lines[12] = flag(values.drawing);
    lines[14] = values.currencyName1;
    lines[16] = values.currencyName2;
    lines[18] = QByteArray::number(values.themeNumber);
    lines[20] = QByteArray::number(values.hideBanner);
    lines[22] = QByteArray::number(values.hideLinkButtons);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(i18n::baseMessage("fileWrite", lang).arg(path, out.errorString()));
    for (const QByteArray &line : lines) {
        out.write(line);
        out.write("\r\n");
    }
    // A write the disk refused shows only when the buffer is flushed.
    if (!out.flush() || !out.commit())
        throw FileError(i18n::baseMessage("fileWrite", lang).arg(path, out.errorString()));
}

} // namespace stavex
