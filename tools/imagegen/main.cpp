// Draws the interface images of one manifest at the three scale classes and
// writes them with a resource collection file that names every one of them.
//
//   imagegen MANIFEST OUTPUT_FOLDER
//
// Manifest rows (tab separated): name in 96-DPI, name in 125-DPI, name in
// 144-DPI ("=" repeats the 96-DPI name, "-" leaves the folder out), width and
// height at 96 DPI, motif, caption. A first column starting with "/" names an
// image outside the scale folders (drawn once, at scale 1).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {

// One palette for every image.
const QColor Ink(0x22, 0x31, 0x45);        // titles, glyphs
const QColor Accent(0x1f, 0x74, 0xd6);     // primary actions
const QColor AccentHover(0x3b, 0x8c, 0xea);
const QColor AccentPressed(0x15, 0x56, 0xa6);
const QColor Danger(0xd6, 0x45, 0x45);
const QColor DangerHover(0xe5, 0x5b, 0x5b);
const QColor DangerPressed(0xb0, 0x33, 0x33);
const QColor Success(0x2c, 0xa0, 0x62);
const QColor Surface(0xf4, 0xf7, 0xfa);    // secondary buttons
const QColor SurfaceHover(0xe4, 0xed, 0xf7);
const QColor SurfacePressed(0xcf, 0xdd, 0xec);
const QColor Border(0xb4, 0xc2, 0xd2);
const QColor Ribbon(0xec, 0xf1, 0xf7);     // the tool band
const QColor RibbonLine(0xc8, 0xd4, 0xe2);
const QColor DisabledFill(0xd5, 0xda, 0xe0);
const QColor DisabledInk(0xa3, 0xab, 0xb6);
const QColor Tint(0xdc, 0xea, 0xfb);

// One manifest row; names holds the 96-, 125- and 144-DPI file names in that order.
struct Item
{
    QString names[3];
    int width = 0;
    int height = 0;
    QString motif;
    QString caption;
    // Set when the first column began with "/"; main then draws only names[0], at scale 1,
    // directly under images/.
    bool outside = false;
};

// Starts from the default UI family and switches to the CJK family as soon as any UTF-16 unit is
// at or above 0x2E80, the start of the CJK radicals block. The pixel size is rounded and kept at
// least 1, so 15 px at scale 1.25 (18.75) becomes 19.
QFont UiFont(qreal pixelSize, bool bold, const QString& text)
{
    QFont font(QStringLiteral("Carlito"));
    bool cjk = false;
    for (const QChar c : text)
        cjk = cjk || c.unicode() >= 0x2e80;
    if (cjk)
        font.setFamily(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The pen is centred on the outline, so the rectangle is inset by half the border width to keep
// the stroke inside r; a width of 0 draws the fill alone with no pen.
void FillRounded(QPainter& p, const QRectF& r, qreal radius, const QColor& fill, const QColor& border,
                 qreal borderWidth)
{
    p.setPen(borderWidth > 0 ? QPen(border, borderWidth) : Qt::NoPen);
    p.setBrush(fill);
    const qreal inset = borderWidth / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// kind chooses the colour family and state the shade; "disabled" overrides every kind, and any
// kind other than primary, danger or tint gets the bordered surface look.
void DrawButton(QPainter& p, const QRectF& r, qreal s, const QString& kind, const QString& state)
{
    const qreal radius = 4 * s;
    if (state == QLatin1String("disabled")) {
        FillRounded(p, r, radius, DisabledFill, DisabledFill, 0);
        return;
    }
    if (kind == QLatin1String("primary") || kind == QLatin1String("danger")) {
        const bool danger = kind == QLatin1String("danger");
        QColor fill = danger ? Danger : Accent;
        if (state == QLatin1String("hover")) fill = danger ? DangerHover : AccentHover;
        if (state == QLatin1String("pressed")) fill = danger ? DangerPressed : AccentPressed;
        FillRounded(p, r, radius, fill, fill, 0);
        // The edge runs from left+radius to right-radius so it stays off the rounded corners, half
        // a scaled pixel above the bottom; pressed buttons lose it.
        if (state != QLatin1String("pressed")) {
            // A faint lower edge gives the flat button its footing.
            p.setPen(QPen(fill.darker(118), qMax<qreal>(1, s)));
            p.drawLine(QPointF(r.left() + radius, r.bottom() - 0.5 * s), QPointF(r.right() - radius, r.bottom() - 0.5 * s));
        }
        return;
    }
    if (kind == QLatin1String("tint")) {
        QColor fill = Tint;
        if (state == QLatin1String("hover")) fill = Tint.darker(106);
        if (state == QLatin1String("pressed")) fill = Tint.darker(114);
        // Tint buttons keep the accent border in every state; only the fill darkens.
        FillRounded(p, r, radius, fill, Accent, qMax<qreal>(1, s));
        return;
    }
    QColor fill = Surface;
    QColor border = Border;
    if (state == QLatin1String("hover")) { fill = SurfaceHover; border = Accent; }
    if (state == QLatin1String("pressed")) { fill = SurfacePressed; border = AccentPressed; }
    FillRounded(p, r, radius, fill, border, qMax<qreal>(1, s));
}

// Glyphs of the small tool buttons, drawn in a square of side d centred at c.
void DrawGlyph(QPainter& p, const QString& glyph, const QPointF& c, qreal d, const QColor& ink)
{
    // The stroke is 11% of d but never thinner than 1.2 px, so small glyphs stay visible. An
    // unknown glyph name draws nothing.
    QPen pen(ink, qMax<qreal>(1.2, d * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal h = d / 2;
    if (glyph == QLatin1String("info")) {
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(c.x(), c.y() - h * 0.55), d * 0.08, d * 0.08);
        p.setPen(pen);
        p.drawLine(QPointF(c.x(), c.y() - h * 0.15), QPointF(c.x(), c.y() + h * 0.6));
    } else if (glyph == QLatin1String("help")) {
        QPainterPath path;
        path.moveTo(c.x() - h * 0.38, c.y() - h * 0.3);
        path.cubicTo(c.x() - h * 0.38, c.y() - h * 0.75, c.x() + h * 0.42, c.y() - h * 0.75, c.x() + h * 0.4, c.y() - h * 0.28);
        path.cubicTo(c.x() + h * 0.38, c.y() + h * 0.02, c.x(), c.y() - h * 0.02, c.x(), c.y() + h * 0.25);
        p.drawPath(path);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(c.x(), c.y() + h * 0.62), d * 0.075, d * 0.075);
    } else if (glyph == QLatin1String("update")) {
        const QRectF arc(c.x() - h * 0.6, c.y() - h * 0.6, h * 1.2, h * 1.2);
        // Angles are in sixteenths of a degree: the arc starts at 40 degrees and sweeps 280
        // degrees anticlockwise, leaving an 80-degree gap on the right.
        p.drawArc(arc, 40 * 16, 280 * 16);
        // The arrowhead sits at the arc's start point, 40 degrees on the same circle of radius
        // 0.6h; y is subtracted because screen y grows downward.
        const QPointF tip(c.x() + h * 0.6 * std::cos(M_PI * 40 / 180), c.y() - h * 0.6 * std::sin(M_PI * 40 / 180));
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        QPolygonF head;
        head << QPointF(tip.x() + h * 0.3, tip.y() - h * 0.22) << QPointF(tip.x() - h * 0.1, tip.y() - h * 0.45)
             << QPointF(tip.x() - h * 0.02, tip.y() + h * 0.12);
        p.drawPolygon(head);
    } else if (glyph == QLatin1String("menu")) {
        // Three bars, at 0.42h above the centre, at the centre and 0.42h below it.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(c.x() - h * 0.55, c.y() + i * h * 0.42), QPointF(c.x() + h * 0.55, c.y() + i * h * 0.42));
    } else if (glyph == QLatin1String("back")) {
        p.drawLine(QPointF(c.x() + h * 0.55, c.y()), QPointF(c.x() - h * 0.5, c.y()));
        p.drawLine(QPointF(c.x() - h * 0.5, c.y()), QPointF(c.x() - h * 0.1, c.y() - h * 0.42));
        p.drawLine(QPointF(c.x() - h * 0.5, c.y()), QPointF(c.x() - h * 0.1, c.y() + h * 0.42));
    } else if (glyph == QLatin1String("lang")) {
        QPen thin = pen;
        thin.setWidthF(qMax<qreal>(1, d * 0.08));
        p.setPen(thin);
        p.drawEllipse(c, h * 0.62, h * 0.62);
        p.drawEllipse(c, h * 0.26, h * 0.62);
        p.drawLine(QPointF(c.x() - h * 0.62, c.y()), QPointF(c.x() + h * 0.62, c.y()));
    } else if (glyph == QLatin1String("min")) {
        p.drawLine(QPointF(c.x() - h * 0.45, c.y() + h * 0.1), QPointF(c.x() + h * 0.45, c.y() + h * 0.1));
    } else if (glyph == QLatin1String("close")) {
        p.drawLine(QPointF(c.x() - h * 0.4, c.y() - h * 0.4), QPointF(c.x() + h * 0.4, c.y() + h * 0.4));
        p.drawLine(QPointF(c.x() + h * 0.4, c.y() - h * 0.4), QPointF(c.x() - h * 0.4, c.y() + h * 0.4));
    } else if (glyph == QLatin1String("mark")) {
        p.drawLine(QPointF(c.x() - h * 0.45, c.y() + h * 0.02), QPointF(c.x() - h * 0.12, c.y() + h * 0.35));
        p.drawLine(QPointF(c.x() - h * 0.12, c.y() + h * 0.35), QPointF(c.x() + h * 0.48, c.y() - h * 0.32));
    } else if (glyph == QLatin1String("play")) {
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        QPolygonF tri;
        tri << QPointF(c.x() - h * 0.35, c.y() - h * 0.5) << QPointF(c.x() + h * 0.5, c.y())
            << QPointF(c.x() - h * 0.35, c.y() + h * 0.5);
        p.drawPolygon(tri);
    }
}

// Draws in a square whose side is the smaller side of r, centred in r, so a wide rectangle still
// gets an undistorted logo.
void DrawLogo(QPainter& p, const QRectF& r)
{
    const qreal d = qMin(r.width(), r.height());
    const QRectF sq(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    FillRounded(p, sq, d * 0.22, Accent, Accent, 0);
    // A film frame with a play mark and a small repair stroke.
    DrawGlyph(p, QStringLiteral("play"), sq.center() + QPointF(d * 0.04, 0), d * 0.78, Qt::white);
    p.setPen(QPen(QColor(0xff, 0xc5, 0x3d), qMax<qreal>(1, d * 0.09), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(sq.left() + d * 0.62, sq.bottom() - d * 0.2), QPointF(sq.right() - d * 0.16, sq.bottom() - d * 0.2));
}

// Word wrap is always on. The font shrinks until the wrapped text fits r, but the pen colour is
// set before measuring and stays ink.
void DrawText(QPainter& p, const QRectF& r, const QString& text, qreal px, bool bold, const QColor& ink, int flags)
{
    p.setPen(ink);
    qreal size = px;
    QFont font = UiFont(size, bold, text);
    // Shrink a caption until it fits its box.
    while (size > 6) {
        font = UiFont(size, bold, text);
        const QRect need = QFontMetrics(font).boundingRect(r.toRect(), flags | Qt::TextWordWrap, text);
        if (need.width() <= r.width() && need.height() <= r.height())
            break;
        // Steps of half a pixel. If nothing fits, the last font tried is 6.5 px; a requested size
        // of 6 or less skips the loop and keeps the font from above.
        size -= 0.5;
    }
    p.setFont(font);
    p.drawText(r, flags | Qt::TextWordWrap, text);
}

// The triangle is size across and size/2 deep; "up", "down" and "left" are matched, and any other
// string points right.
void DrawArrow(QPainter& p, const QPointF& c, qreal size, const QString& dir, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPolygonF tri;
    const qreal a = size / 2;
    // Up and down share the base width; only the apex flips between c.y() - a/2 and c.y() + a/2.
    if (dir == QLatin1String("up"))
        tri << QPointF(c.x() - a, c.y() + a * 0.5) << QPointF(c.x() + a, c.y() + a * 0.5) << QPointF(c.x(), c.y() - a * 0.5);
    else if (dir == QLatin1String("down"))
        tri << QPointF(c.x() - a, c.y() - a * 0.5) << QPointF(c.x() + a, c.y() - a * 0.5) << QPointF(c.x(), c.y() + a * 0.5);
    else if (dir == QLatin1String("left"))
        tri << QPointF(c.x() + a * 0.5, c.y() - a) << QPointF(c.x() + a * 0.5, c.y() + a) << QPointF(c.x() - a * 0.5, c.y());
    else
        tri << QPointF(c.x() - a * 0.5, c.y() - a) << QPointF(c.x() - a * 0.5, c.y() + a) << QPointF(c.x() + a * 0.5, c.y());
    p.drawPolygon(tri);
}

// The motif is "kind:a:b", e.g. "button:primary:hover"; missing parts read as empty strings, and
// an unknown kind leaves the image as the caller filled it.
void Draw(QImage& image, const Item& item, qreal s, bool opaque)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, image.width(), image.height());
    const QStringList m = item.motif.split(QLatin1Char(':'));
    const QString kind = m.value(0);
    const QString a = m.value(1);
    const QString b = m.value(2);

    if (kind == QLatin1String("button")) {
        // opaque is set only for bitmaps and is used only here, so the rounded corners land on
        // white rather than on transparent pixels.
        if (opaque) p.fillRect(r, Qt::white);
        DrawButton(p, r, s, a, b);
    } else if (kind == QLatin1String("tool")) {
        // Round tool buttons on the tool band; bitmaps carry the band colour.
        p.fillRect(r, Ribbon);
        QColor ink = Ink;
        if (b == QLatin1String("hover")) {
            p.setPen(Qt::NoPen);
            p.setBrush(Accent);
            // The half-pixel inset keeps the antialiased disc inside the image edges; the glyph is
            // 80% of the smaller side.
            p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            ink = Qt::white;
        } else if (b == QLatin1String("disabled")) {
            ink = DisabledInk;
        }
        DrawGlyph(p, a, r.center(), qMin(r.width(), r.height()) * 0.8, ink);
    } else if (kind == QLatin1String("win")) {
        QColor fill = Qt::white;
        QColor ink = Ink;
        // Only the close button turns red with white ink; other window buttons use the surface
        // shades and keep the dark ink.
        const bool close = a == QLatin1String("close");
        if (b == QLatin1String("hover")) { fill = close ? DangerHover : SurfaceHover; ink = close ? Qt::white : Ink; }
        if (b == QLatin1String("pressed")) { fill = close ? DangerPressed : SurfacePressed; ink = close ? Qt::white : Ink; }
        p.fillRect(r, fill);
        DrawGlyph(p, a, r.center(), r.height() * 0.55, ink);
    } else if (kind == QLatin1String("addfile")) {
        QColor fill = Qt::white, border = QColor(0x9f, 0xb3, 0xc8);
        Qt::PenStyle style = Qt::DashLine;
        if (a == QLatin1String("hover")) { fill = QColor(0xf3, 0xf8, 0xfe); border = Accent; style = Qt::SolidLine; }
        if (a == QLatin1String("pressed")) { fill = QColor(0xc6, 0xdc, 0xf6); border = AccentPressed; style = Qt::SolidLine; }
        p.fillRect(r, Qt::white);
        QPen pen(border, qMax<qreal>(1.5, 2 * s), style);
        // setDashPattern switches the pen to a custom dash style, so the next line has to restore
        // a solid style for hover and pressed. The pattern is in units of the pen width.
        pen.setDashPattern({3, 2});
        if (style == Qt::SolidLine) pen.setStyle(Qt::SolidLine);
        p.setPen(pen);
        p.setBrush(fill);
        // The frame is inset by 2s on every side and the whole image is first filled white, so
        // corners outside the frame stay white.
        const qreal in = 2 * s;
        p.drawRoundedRect(r.adjusted(in, in, -in, -in), 10 * s, 10 * s);
        // A document with a plus.
        const qreal dw = 40 * s, dh = 50 * s;
        // The page is 40 by 50 units, 22 units from the top and horizontally centred; its
        // top-right corner is cut 12 units for the fold drawn by the next lines.
        const QRectF doc(r.center().x() - dw / 2, 22 * s, dw, dh);
        QPainterPath page;
        page.moveTo(doc.topLeft());
        page.lineTo(doc.right() - 12 * s, doc.top());
        page.lineTo(doc.right(), doc.top() + 12 * s);
        page.lineTo(doc.bottomRight());
        page.lineTo(doc.bottomLeft());
        page.closeSubpath();
        p.setPen(QPen(a == QLatin1String("pressed") ? AccentPressed : Accent, 2.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawLine(QPointF(doc.right() - 12 * s, doc.top()), QPointF(doc.right() - 12 * s, doc.top() + 12 * s));
        p.drawLine(QPointF(doc.right() - 12 * s, doc.top() + 12 * s), QPointF(doc.right(), doc.top() + 12 * s));
        const QPointF pc(doc.center().x(), doc.center().y() + 4 * s);
        p.setBrush(a == QLatin1String("pressed") ? AccentPressed : Accent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(pc, 11 * s, 11 * s);
        p.setPen(QPen(Qt::white, 2.4 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(pc.x() - 5.5 * s, pc.y()), QPointF(pc.x() + 5.5 * s, pc.y()));
        p.drawLine(QPointF(pc.x(), pc.y() - 5.5 * s), QPointF(pc.x(), pc.y() + 5.5 * s));
        // The caption box starts 82 units down, e.g. 123 px at scale 1.5, and holds about two
        // lines at 15 units before DrawText starts shrinking.
        DrawText(p, QRectF(8 * s, 82 * s, r.width() - 16 * s, 46 * s), item.caption, 15 * s, true,
                 a == QLatin1String("pressed") ? AccentPressed : Ink, Qt::AlignHCenter | Qt::AlignTop);
    } else if (kind == QLatin1String("ribbon")) {
        p.fillRect(r, Ribbon);
        // The top line is a lighter shade and the bottom one the full line colour, each at least
        // one pixel high.
        p.fillRect(QRectF(0, 0, r.width(), qMax<qreal>(1, s)), RibbonLine.lighter(108));
        p.fillRect(QRectF(0, r.height() - qMax<qreal>(1, s), r.width(), qMax<qreal>(1, s)), RibbonLine);
    } else if (kind == QLatin1String("strip")) {
        p.fillRect(r, RibbonLine.darker(108));
    } else if (kind == QLatin1String("logo")) {
        DrawLogo(p, r);
    } else if (kind == QLatin1String("name")) {
        DrawLogo(p, QRectF(8 * s, 22 * s, 72 * s, 72 * s));
        DrawText(p, QRectF(96 * s, 14 * s, r.width() - 100 * s, 52 * s), QStringLiteral("Vantaclip"), 44 * s, true,
                 Ink, Qt::AlignLeft | Qt::AlignVCenter);
        DrawText(p, QRectF(98 * s, 66 * s, r.width() - 100 * s, 36 * s), item.caption, 24 * s, false, Accent,
                 Qt::AlignLeft | Qt::AlignVCenter);
    } else if (kind == QLatin1String("fill")) {
        p.fillRect(r, a == QLatin1String("white") ? QColor(Qt::white) : Surface);
    } else if (kind == QLatin1String("line")) {
        p.fillRect(r, RibbonLine);
    } else if (kind == QLatin1String("dot")) {
        // The column step is round(3s) but at least 2: 3 px at scale 1, 4 at 1.25 (3.75), 5 at 1.5
        // (4.5).
        for (int x = 0; x < image.width(); x += qMax(2, qRound(3 * s)))
            p.fillRect(QRectF(x, 0, qMax<qreal>(1, s), r.height()), RibbonLine.darker(110));
    } else if (kind == QLatin1String("about") || kind == QLatin1String("updatepic")) {
        p.fillRect(r, Ink);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(QPointF(r.width() * 0.85, r.height() * 0.1), r.width() * 0.55, r.width() * 0.55);
        p.setBrush(QColor(255, 255, 255, 12));
        p.drawEllipse(QPointF(r.width() * 0.1, r.height() * 0.95), r.width() * 0.5, r.width() * 0.5);
        const qreal d = qMin(r.width(), r.height()) * 0.36;
        // The logo side is 36% of the smaller dimension, centred at 28% of the height; updatepic
        // drops it a further 8% of the height to make room for its badge.
        const QRectF logo(r.center().x() - d / 2, r.height() * 0.28 - d / 2 + (kind == QLatin1String("updatepic") ? r.height() * 0.08 : 0), d, d);
        DrawLogo(p, logo);
        if (kind == QLatin1String("updatepic")) {
            // The badge is centred just beyond the logo's lower-right corner, radius 22% of the
            // logo side, and its dark outline separates it from the logo.
            const QPointF c(logo.right() + d * 0.05, logo.bottom() + d * 0.05);
            p.setBrush(Success);
            p.setPen(QPen(Ink, 3 * s));
            p.drawEllipse(c, d * 0.22, d * 0.22);
            DrawGlyph(p, QStringLiteral("update"), c, d * 0.32, Qt::white);
        }
        DrawText(p, QRectF(0, logo.bottom() + 14 * s, r.width(), 34 * s), QStringLiteral("Vantaclip"), 26 * s, true,
                 Qt::white, Qt::AlignHCenter | Qt::AlignTop);
        DrawText(p, QRectF(0, logo.bottom() + 46 * s, r.width(), 26 * s), item.caption, 15 * s, false,
                 QColor(0xa9, 0xc8, 0xef), Qt::AlignHCenter | Qt::AlignTop);
    } else if (kind == QLatin1String("dlgicon") && a == QLatin1String("notice")) {
        // The message box carries good news and warnings alike: a neutral
        // speech bubble with lines of text, neither a tick nor an alarm.
        const QRectF bubble(r.left() + r.width() * 0.1, r.top() + r.height() * 0.14, r.width() * 0.8,
                            r.height() * 0.58);
        QPainterPath path;
        path.addRoundedRect(bubble, r.width() * 0.12, r.width() * 0.12);
        QPolygonF tail;
        tail << QPointF(bubble.left() + bubble.width() * 0.22, bubble.bottom() - 1 * s)
             << QPointF(bubble.left() + bubble.width() * 0.18, r.top() + r.height() * 0.9)
             << QPointF(bubble.left() + bubble.width() * 0.48, bubble.bottom() - 1 * s);
        path.addPolygon(tail);
        // Winding fill plus simplified() merges the overlapping tail and bubble into one outline,
        // so the joint shows no seam.
        path.setFillRule(Qt::WindingFill);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5b, 0x6b, 0x80));
        p.drawPath(path.simplified());
        p.setPen(QPen(Qt::white, qMax<qreal>(1.2, r.height() * 0.06), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const qreal y = bubble.top() + bubble.height() * (0.3 + 0.2 * i);
            // Lines sit at 30%, 50% and 70% of the bubble height; the third stops earlier to read
            // as the end of a sentence.
            const qreal right = bubble.right() - bubble.width() * (i == 2 ? 0.42 : 0.2);
            p.drawLine(QPointF(bubble.left() + bubble.width() * 0.2, y), QPointF(right, y));
        }
    } else if (kind == QLatin1String("dlgicon")) {
        // Only "mark" gets the success colour; every other glyph name sits on the accent colour.
        const QColor fill = a == QLatin1String("mark") ? Success : Accent;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(r.adjusted(1 * s, 1 * s, -1 * s, -1 * s));
        DrawGlyph(p, a, r.center(), r.width() * 0.62, Qt::white);
    } else if (kind == QLatin1String("check")) {
        const QRectF box = r.adjusted(1 * s, 1 * s, -1 * s, -1 * s);
        if (a == QLatin1String("unchecked")) {
            FillRounded(p, box, 3 * s, Qt::white, QColor(0x8a, 0x99, 0xab), qMax<qreal>(1, s));
        } else {
            FillRounded(p, box, 3 * s, Accent, Accent, 0);
            p.setPen(QPen(Qt::white, qMax<qreal>(1.5, 2 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // "checked" draws the tick, which sets its own pen; any other value, such as a partial
            // state, draws a dash with the pen set above.
            if (a == QLatin1String("checked"))
                DrawGlyph(p, QStringLiteral("mark"), box.center(), box.width() * 0.95, Qt::white);
            else
                p.drawLine(QPointF(box.left() + box.width() * 0.27, box.center().y()),
                           QPointF(box.right() - box.width() * 0.27, box.center().y()));
        }
    } else if (kind == QLatin1String("harrow")) {
        // Limiting by twice the height keeps the triangle, which is half as deep as it is wide,
        // within the height: a 10 by 4 image gives min(10, 8) * 0.8 = 6.4.
        DrawArrow(p, r.center(), qMin(r.width(), r.height() * 2) * 0.8, a, Ink);
    } else if (kind == QLatin1String("sbbg")) {
        FillRounded(p, r, 4 * s, QColor(0xee, 0xf2, 0xf6), QColor(0xee, 0xf2, 0xf6), 0);
    } else if (kind == QLatin1String("sbbody")) {
        QColor fill(0xb9, 0xc5, 0xd3);
        if (b == QLatin1String("hover")) fill = QColor(0x9d, 0xad, 0xc0);
        if (b == QLatin1String("pressed")) fill = QColor(0x7a, 0x8e, 0xa6);
        const qreal in = 3 * s;
        // "v" narrows the thumb by 3 units on the left and right; any other value narrows it on
        // the top and bottom.
        const QRectF body = a == QLatin1String("v") ? r.adjusted(in, 0, -in, 0) : r.adjusted(0, in, 0, -in);
        FillRounded(p, body, 4 * s, fill, fill, 0);
    } else if (kind == QLatin1String("sbarrow")) {
        QColor fill(0xee, 0xf2, 0xf6), ink(0x6b, 0x7c, 0x90);
        if (b == QLatin1String("hover")) { fill = SurfaceHover; ink = Accent; }
        if (b == QLatin1String("pressed")) { fill = SurfacePressed; ink = AccentPressed; }
        FillRounded(p, r, 3 * s, fill, fill, 0);
        DrawArrow(p, r.center(), r.width() * 0.45, a, ink);
    }
}

// Text mode turns CRLF into LF. Lines that are blank or start exactly with '#' are skipped. One
// row with fewer than six tab fields fails the whole manifest, and rows already appended stay in
// items.
bool ReadManifest(const QString& path, QList<Item>& items)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 6) {
            std::fprintf(stderr, "imagegen: bad manifest row: %s\n", qPrintable(line));
            return false;
        }
        Item item;
        // The leading "/" only marks the row and is stripped from the stored name.
        item.outside = f[0].startsWith(QLatin1Char('/'));
        item.names[0] = item.outside ? f[0].mid(1) : f[0];
        // "=" is honoured only in the 125- and 144-DPI columns; a first column of "=" is taken as
        // a literal name.
        for (int i = 1; i < 3; ++i)
            item.names[i] = f[i] == QLatin1String("=") ? item.names[0] : f[i];
        // A non-numeric size converts to 0, which main raises to a 1-pixel image.
        item.width = f[3].toInt();
        item.height = f[4].toInt();
        item.motif = f[5];
        // The caption column is optional; value() returns an empty string when it is absent.
        item.caption = f.value(6);
        items.append(item);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: imagegen MANIFEST OUTPUT_FOLDER\n");
        return 2;
    }
    QList<Item> items;
    if (!ReadManifest(QString::fromLocal8Bit(argv[1]), items))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const char* folders[3] = {"96-DPI", "125-DPI", "144-DPI"};
    const qreal scales[3] = {1.0, 1.25, 1.5};
    QStringList files;
    for (const Item& item : items) {
        // Each scale class is drawn at its own factor: an 80 by 24 row gives 80x24, 100x30 and
        // 120x36 images in the three folders.
        for (int k = 0; k < (item.outside ? 1 : 3); ++k) {
            const QString& name = item.names[k];
            // "-" or an empty name leaves that scale class out of both the images and the resource
            // list.
            if (name == QLatin1String("-") || name.isEmpty())
                continue;
            const QString relative = item.outside ? QStringLiteral("images/") + name
                                                  : QStringLiteral("images/%1/%2").arg(QLatin1String(folders[k]), name);
            const qreal s = item.outside ? 1.0 : scales[k];
            // The extension alone decides the format: .bmp in any letter case becomes an opaque
            // BMP, anything else a transparent PNG.
            const bool bitmap = name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
            QImage image(qMax(1, qRound(item.width * s)), qMax(1, qRound(item.height * s)),
                         QImage::Format_ARGB32_Premultiplied);
            // Bitmaps start white and PNGs transparent; motifs that do not paint the whole
            // rectangle show this background.
            image.fill(bitmap ? QColor(Qt::white) : QColor(Qt::transparent));
            Draw(image, item, s, bitmap);
            const QString target = out.filePath(relative);
            QDir().mkpath(QFileInfo(target).path());
            // Converting to RGB32 drops the alpha channel before writing, as BMP output here is
            // opaque.
            const QImage saved = bitmap ? image.convertToFormat(QImage::Format_RGB32) : image;
            // The first write failure ends the run before the resource file is written.
            if (!saved.save(target, bitmap ? "BMP" : "PNG")) {
                std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(target));
                return 1;
            }
            // A path produced by two rows is written twice, the later image replacing the earlier,
            // but is listed once.
            if (!files.contains(relative))
                files.append(relative);
        }
    }
    // The resource file sits in the output folder, and its entries are paths relative to it.
    QFile qrc(out.filePath(QStringLiteral("images.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream q(&qrc);
    q << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString& f : files)
        q << "    <file>" << f.toHtmlEscaped() << "</file>\n";
    q << "  </qresource>\n</RCC>\n";
    return 0;
}
