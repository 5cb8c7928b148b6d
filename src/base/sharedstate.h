#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace stavex {

// The values every window reads and writes during one run. One instance lives
// in the Run and is handed by reference to whoever needs it; nothing is global.
// Reals are doubles; "codes" hold small whole numbers as reals (1.0, 2.0, 3.0).
struct SharedState {
    // Dimensions typed on the main window (metres unless noted).
    double RoomLength = 5.0;          // Edit9
    double RoomWidth = 4.0;           // Edit10
    double RoomHeight = 2.5;          // Edit11
    double WindowArea = 2.0;          // Edit15, m2
    double DoorArea = 2.0;            // Edit16, m2
    double RoomStripLength = 5.95;    // Edit5
    double RoomStripWidth = 0.1;      // Edit6, typed in cm
    double CeilingLength = 5.0;       // Edit1
    double CeilingWidth = 4.0;        // Edit2
    double CeilingStripLength = 5.95; // Edit7
    double CeilingStripWidth = 0.1;   // Edit8, typed in cm
    double WallHeight = 2.6;          // Edit3
    double WallLength = 4.0;          // Edit4
    double WallStripLength = 5.95;    // Edit17
    double WallStripWidth = 0.1;      // Edit18, typed in cm
    double FloorLength = 5.0;         // Edit12
    double FloorWidth = 4.0;          // Edit13
    double ScreedThickness = 4.5;     // Edit14, mm

    // Options of the calculator pages, set by their lists.
    double RoomMaterialCode = 1.0;
    double RoomFrameCode = 1.0;
    double RoomSupportSpacing = 3.0;
    double RoomBattenStep = 0.7;
    double RoomBattenStepIndex = 3.0;
    double CeilingMaterialCode = 1.0;
    double CeilingFrameCode = 1.0;
    double CeilingBattenStep = 0.7;
    double CeilingBattenStepIndex = 3.0;
    double WallMaterialCode = 1.0;
    double WallFrameCode = 1.0;
    double WallBattenStep = 0.7;
    double WallBattenStepIndex = 3.0;
    double WallSupportSpacing = 3.0;
    double CeilingLabelVariant = 1.0;

    // Results of the last cladding calculation, read by the drawing and the plan.
    int DrawingMode = 0;
    std::array<double, 4> StripQuantities{};
    std::array<double, 9> ClampQuantities{};
    double RoomCeilingStripCount = 0;
    double CeilingCd60x4Count = 0;
    double CeilingCd60x3Count = 0;
    double CeilingUd27x3Count = 0;
    double CeilingHangerCount = 0;
    double CeilingScrew9Count = 0;
    double CeilingNailCount = 0;
    double WallUd27x3Count = 0;
    double WallCd60x3Count = 0;
    double WallCd60x4Count = 0;
    double WallHangerCount = 0;
    double WallScrew9Count = 0;
    double WallNailCount = 0;
    double LongWallStripCount = 0;
    double ShortWallStripCount = 0;
    double ShortWallCd60x4Count = 0;
    double ShortWallCd60x3Count = 0;
    double ShortWallUd27x3Count = 0;
    double ShortWallHangerCount = 0;
    double ShortWallScrew9Count = 0;
    double ShortWallNailCount = 0;

    // Options kept in the settings file.
    int ThemeNumber = 0;
    int HideBanner = 0;
    int HideLinkButtons = 0;
    QByteArray CurrencyName1; // Windows-1251 bytes, at most 10
    QByteArray CurrencyName2;

    // "ru" at every start, "eng" or "de" after the language list.
    QString LanguageCode = QStringLiteral("ru");

    // 1 only in the run that created the per-user first-run marker.
    int FirstRun = 0;

    bool english() const { return LanguageCode == QLatin1String("eng"); }
    bool russian() const { return LanguageCode == QLatin1String("ru"); }
};

constexpr int kCurrencyNameCapacity = 10;

} // namespace stavex

namespace stavex {

// Gives the dimension inputs and the calculator options their start values.
inline void resetInputsToStart(SharedState &s) {
    const SharedState start;
    s.RoomLength = start.RoomLength;
    s.RoomWidth = start.RoomWidth;
    s.RoomHeight = start.RoomHeight;
    s.WindowArea = start.WindowArea;
    s.DoorArea = start.DoorArea;
    s.RoomStripLength = start.RoomStripLength;
    s.RoomStripWidth = start.RoomStripWidth;
    s.CeilingLength = start.CeilingLength;
    s.CeilingWidth = start.CeilingWidth;
    s.CeilingStripLength = start.CeilingStripLength;
    s.CeilingStripWidth = start.CeilingStripWidth;
    s.WallHeight = start.WallHeight;
    s.WallLength = start.WallLength;
    s.WallStripLength = start.WallStripLength;
    s.WallStripWidth = start.WallStripWidth;
    s.FloorLength = start.FloorLength;
    s.FloorWidth = start.FloorWidth;
    s.ScreedThickness = start.ScreedThickness;
    s.RoomMaterialCode = start.RoomMaterialCode;
    s.RoomFrameCode = start.RoomFrameCode;
    s.RoomSupportSpacing = start.RoomSupportSpacing;
    s.RoomBattenStep = start.RoomBattenStep;
    s.RoomBattenStepIndex = start.RoomBattenStepIndex;
    s.CeilingMaterialCode = start.CeilingMaterialCode;
    s.CeilingFrameCode = start.CeilingFrameCode;
    s.CeilingBattenStep = start.CeilingBattenStep;
    s.CeilingBattenStepIndex = start.CeilingBattenStepIndex;
    s.WallMaterialCode = start.WallMaterialCode;
    s.WallFrameCode = start.WallFrameCode;
    s.WallBattenStep = start.WallBattenStep;
    s.WallBattenStepIndex = start.WallBattenStepIndex;
    s.WallSupportSpacing = start.WallSupportSpacing;
    s.CeilingLabelVariant = start.CeilingLabelVariant;
}

} // namespace stavex
