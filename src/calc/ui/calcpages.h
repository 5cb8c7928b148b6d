#pragma once

#include "base/ui/appcontext.h"

#include <QObject>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace stavex {

class GlowButton;

// The four calculator pages of the main window's middle notebook (room, ceiling,
// wall, floor) with their inputs. Every dimension field stores what is typed in
// the shared state by the numeric input rule as the text changes.
class CalcPages : public QObject {
    Q_OBJECT
public:
    CalcPages(AppContext &ctx, QWidget *owner);

    QWidget *roomPage() const { return m_room; }
    QWidget *ceilingPage() const { return m_ceiling; }
    QWidget *wallPage() const { return m_wall; }
    QWidget *floorPage() const { return m_floor; }

    // The result buttons "Итог": room, ceiling, wall, floor.
    GlowButton *roomButton() const { return m_button5; }
    GlowButton *ceilingButton() const { return m_button6; }
    GlowButton *wallButton() const { return m_button8; }
    GlowButton *floorButton() const { return m_button1; }
    QCheckBox *crabBox() const { return m_checkBox1; }
    // "Сравнить варианты" of the room, ceiling and wall pages.
    QPushButton *roomCompareButton() const { return m_compareRoom; }
    QPushButton *ceilingCompareButton() const { return m_compareCeiling; }
    QPushButton *wallCompareButton() const { return m_compareWall; }

    // The dimension fields and option lists of the four pages.
    struct Controls {
        QLineEdit *roomLength = nullptr;         // Edit9
        QLineEdit *roomWidth = nullptr;          // Edit10
        QLineEdit *roomHeight = nullptr;         // Edit11
        QLineEdit *windowArea = nullptr;         // Edit15
        QLineEdit *doorArea = nullptr;           // Edit16
        QLineEdit *roomStripLength = nullptr;    // Edit5
        QLineEdit *roomStripWidth = nullptr;     // Edit6, cm
        QLineEdit *ceilingLength = nullptr;      // Edit1
        QLineEdit *ceilingWidth = nullptr;       // Edit2
        QLineEdit *ceilingStripLength = nullptr; // Edit7
        QLineEdit *ceilingStripWidth = nullptr;  // Edit8, cm
        QLineEdit *wallHeight = nullptr;         // Edit3
        QLineEdit *wallLength = nullptr;         // Edit4
        QLineEdit *wallStripLength = nullptr;    // Edit17
        QLineEdit *wallStripWidth = nullptr;     // Edit18, cm
        QLineEdit *floorLength = nullptr;        // Edit12
        QLineEdit *floorWidth = nullptr;         // Edit13
        QLineEdit *screedThickness = nullptr;    // Edit14, mm
        QComboBox *roomMaterial = nullptr;       // ComboBox1
        QComboBox *roomFrame = nullptr;          // ComboBox2
        QComboBox *roomSupports = nullptr;       // ComboBox3
        QComboBox *roomStep = nullptr;           // ComboBox4
        QComboBox *ceilingMaterial = nullptr;    // ComboBox5
        QComboBox *ceilingFrame = nullptr;       // ComboBox6
        QComboBox *ceilingStep = nullptr;        // ComboBox7
        QComboBox *wallMaterial = nullptr;       // ComboBox8
        QComboBox *wallFrame = nullptr;          // ComboBox9
        QComboBox *wallStep = nullptr;           // ComboBox10
        QComboBox *wallSupports = nullptr;       // ComboBox11
    };
    const Controls &controls() const { return m_controls; }

    // The room page's "windows" label (Label16).
    QLabel *windowsLabel() const { return m_windowsLabel; }
    // The sketches on the four pages (Image1 room, Image3 ceiling, Image4 wall, Image2 floor).
    QList<QLabel *> sketches() const;

    // The first field of page whose text is not a number, or null.
    QLineEdit *fieldNotNumber(const QWidget *page) const;

    // Puts the start texts into the fields (their change handlers store the start values).
    void setStartTexts();

private:
    QWidget *buildRoom();
    QWidget *buildCeiling();
    QWidget *buildWall();
    QWidget *buildFloor();
    QLineEdit *dimension(QLineEdit *&slot, const QString &name, double SharedState::*target,
                         bool centimetres, QWidget *parent);

    struct Dimension {
        QLineEdit *edit;
        double SharedState::*target;
        bool centimetres;
    };

    AppContext &m_ctx;
    QWidget *m_owner;
    QWidget *m_room = nullptr;
    QWidget *m_ceiling = nullptr;
    QWidget *m_wall = nullptr;
    QWidget *m_floor = nullptr;
    GlowButton *m_button5 = nullptr;
    GlowButton *m_button6 = nullptr;
    GlowButton *m_button8 = nullptr;
    GlowButton *m_button1 = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    QPushButton *m_compareRoom = nullptr;
    QPushButton *m_compareCeiling = nullptr;
    QPushButton *m_compareWall = nullptr;
    QLabel *m_windowsLabel = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    QLabel *m_image3 = nullptr;
    QLabel *m_image4 = nullptr;
    Controls m_controls;
    std::vector<Dimension> m_dimensions; // in the order the pages are built
};

} // namespace stavex
