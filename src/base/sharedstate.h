#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace stavex {

// The start values of the inputs, in groups that the shared state and the
// calculators' inputs share, so each value is written once. The member names
// are those of the users' documentation.

// Dimensions typed on the room page (metres unless noted).
struct RoomSizes {
    double RoomLength = 5.0;       // Edit9
    double RoomWidth = 4.0;        // Edit10
    double RoomHeight = 2.5;       // Edit11
    double WindowArea = 2.0;       // Edit15, m2
    double DoorArea = 2.0;         // Edit16, m2
    double RoomStripLength = 5.95; // Edit5
    double RoomStripWidth = 0.1;   // Edit6, typed in cm
};

// Dimensions typed on the ceiling page.
struct CeilingSizes {
    double CeilingLength = 5.0;       // Edit1
    double CeilingWidth = 4.0;        // Edit2
    double CeilingStripLength = 5.95; // Edit7
    double CeilingStripWidth = 0.1;   // Edit8, typed in cm
};

// Dimensions typed on the wall page.
struct WallSizes {
    double WallHeight = 2.6;       // Edit3
    double WallLength = 4.0;       // Edit4
    double WallStripLength = 5.95; // Edit17
    double WallStripWidth = 0.1;   // Edit18, typed in cm
};

// Dimensions typed on the floor page.
struct FloorSizes {
    double FloorLength = 5.0;     // Edit12
    double FloorWidth = 4.0;      // Edit13
    double ScreedThickness = 4.5; // Edit14, mm
};

// Options of the room page, set by its lists.
struct RoomOptions {
    double RoomMaterialCode = 1.0;
    double RoomFrameCode = 1.0;
    double RoomSupportSpacing = 3.0;
    double RoomBattenStep = 0.7;
    double RoomBattenStepIndex = 3.0;
};

// Options of the ceiling page.
struct CeilingOptions {
    double CeilingMaterialCode = 1.0;
    double CeilingFrameCode = 1.0;
    double CeilingBattenStep = 0.7;
    double CeilingBattenStepIndex = 3.0;
};

// Options of the wall page.
struct WallOptions {
    double WallMaterialCode = 1.0;
    double WallFrameCode = 1.0;
    double WallBattenStep = 0.7;
    double WallBattenStepIndex = 3.0;
    double WallSupportSpacing = 3.0;
};

// The values every window reads and writes during one run. One instance lives
// in the Run and is handed by reference to whoever needs it; nothing is global.
// Reals are doubles; "codes" hold small whole numbers as reals (1.0, 2.0, 3.0).
struct SharedState : RoomSizes,
                     CeilingSizes,
                     WallSizes,
                     FloorSizes,
                     RoomOptions,
                     CeilingOptions,
                     WallOptions {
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
    static_cast<RoomSizes &>(s) = RoomSizes{};
    static_cast<CeilingSizes &>(s) = CeilingSizes{};
    static_cast<WallSizes &>(s) = WallSizes{};
    static_cast<FloorSizes &>(s) = FloorSizes{};
    static_cast<RoomOptions &>(s) = RoomOptions{};
    static_cast<CeilingOptions &>(s) = CeilingOptions{};
    static_cast<WallOptions &>(s) = WallOptions{};
    s.CeilingLabelVariant = SharedState{}.CeilingLabelVariant;
}

} // namespace stavex
