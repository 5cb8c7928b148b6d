// The price file as installed: 20 records of three little-endian doubles. Record 0
// is never used; records 1 to 19 hold one price per currency for each material.

#include "datagen.h"

#include <QDataStream>
#include <QDir>

#include <array>

namespace stavex::datagen {

namespace {

struct Price {
    double firstCurrency;  // roubles
    double secondCurrency; // hryvnias
};

// In the order of the price list window's records 1 to 19. Clamps, screws,
// dowel-screws and nails are priced per 100 pieces, crab connectors per piece,
// profiles, battens and boards per piece, the floor mix per 25 kg bag.
constexpr std::array<Price, 19> kPrices{{
    {290.00, 130.00}, // CD60 profile, 3 m
    {385.00, 172.00}, // CD60 profile, 4 m
    {175.00, 78.00},  // UD27 profile, 3 m
    {235.00, 105.00}, // UD27 profile, 4 m
    {14.00, 6.50},    // ES hanger
    {65.00, 29.00},   // wooden batten 20x30
    {180.00, 80.00},  // clamps, per 100
    {95.00, 42.00},   // metal screws 4 mm, per 100
    {130.00, 58.00},  // metal screws 25 mm, per 100
    {22.00, 9.80},    // crab connector
    {260.00, 115.00}, // dowel-screws 6x60 mm, per 100
    {85.00, 38.00},   // metal screws 9 mm, per 100
    {240.00, 107.00}, // plastic lining board
    {320.00, 142.00}, // MDF panel
    {190.00, 85.00},  // wooden lining board
    {35.00, 16.00},   // nails, per 100
    {95.00, 42.00},   // inner starting profile
    {480.00, 214.00}, // self-levelling mix, 25 kg bag
    {110.00, 49.00},  // starting strip
}};

} // namespace

bool writePriceFile(const QString &root) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << 0.0 << 0.0 << 0.0; // record 0
    for (const Price &p : kPrices)
        out << p.secondCurrency << p.firstCurrency << 0.0;
    return writeFile(QDir(root).filePath(QStringLiteral("strmat stavex va-zere")), bytes);
}

} // namespace stavex::datagen
