// The news file reader and the news panel laid out (and blended) from what it read.
#include "fuzzinput.h"
#include "online/newspanellayout.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    stavex::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    stavex::fuzz::FuzzInput in(data, size);
    stavex::NewsPanelInput panel;
    panel.drawingMode = in.byte() % 5;
    // Two bytes make a signed 16-bit number, so negative positions are tried as well: 0xFF twice
    // is 65535, which the cast turns into -1.
    panel.drawingBottom = static_cast<int16_t>(in.byte() | (in.byte() << 8));
    panel.image1Width = static_cast<int16_t>(in.byte() | (in.byte() << 8));
    panel.hideBanner = in.byte() % 3;
    panel.hideLinkButtons = in.byte() % 3;
    panel.languageCode = in.languageCode();
    const uint8_t pictureMask = in.byte();
    // Bit i of the mask supplies picture i, each of a different size: a mask of 5 sets pictures 0
    // and 2, of 1 x 1 and 15 x 11 pixels.
    for (int i = 0; i < 5; ++i) {
        if (pictureMask & (1 << i)) {
            QImage picture(1 + i * 7, 1 + i * 5, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            panel.pictures[static_cast<size_t>(i)] = picture;
        }
    }
    // Taken last, since the fixed fields above use up the front of the input.
    const QByteArray text = in.rest();
    const stavex::NewsItems first = stavex::parseNewsFile(text);
    // A second reading over the first, as the next start would do.
    panel.news = stavex::parseNewsFile(text.left(text.size() / 2), first);
    const stavex::NewsPanelLayout layout = stavex::layoutNewsPanel(panel);
    if (layout.bannerBlended) {
        const QRect r = layout.bannerRect;
        // Checked before painting; a side of exactly 4096 still passes.
        if (r.width() > 4096 || r.height() > 4096)
            stavex::fuzz::fault("banner larger than any drawing");
        // Filled first, so that blending reads defined pixels.
        QImage surface(640, 690, QImage::Format_RGB32);
        surface.fill(Qt::white);
        QPainter painter(&surface);
        stavex::paintNewsPanel(painter, layout);
    }
    return 0;
}
