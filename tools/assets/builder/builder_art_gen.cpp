// Draws the builder's pictures: the windows' background, the program icon,
// the pen confirmation's picture and the About box's small 16-colour icons.
// Everything is drawn from shapes and gradients; no image is copied.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Colours shared by the background, the icon and the title ink.
const QColor kNight(11, 20, 48);
const QColor kViolet(46, 16, 72);
const QColor kTeal(30, 170, 190);
const QColor kGold(250, 200, 90);

// Deterministic pseudo-random numbers, so every build draws the same stars.
struct Lcg {
  // The seed. Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every
  // platform.
  unsigned state;
  int next(int bound) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 and up, because the low bits of this generator repeat quickly. `bound` must be
    // positive, since the modulo by zero is undefined.
    return static_cast<int>((state >> 16) % static_cast<unsigned>(bound));
  }
};

// Draws a top-to-bottom gradient, then one star per 900 pixels. For 512 x 448 that is 229376 / 900
// = 254 stars. Each star takes three draws in a fixed order: brightness, then x, then y. The same
// seed therefore gives the same sky.
void fillNightSky(QPainter& p, QSize size, unsigned seed) {
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0.0, kNight);
  sky.setColorAt(1.0, kViolet);
  p.fillRect(QRect(QPoint(0, 0), size), sky);
  Lcg rnd{seed};
  for (int i = 0; i < size.width() * size.height() / 900; ++i) {
    // Brightness runs from 120 to 255 in red and green, with blue fixed at 255, giving pale
    // blue-white stars.
    const int light = 120 + rnd.next(136);
    p.setPen(QColor(light, light, 255));
    p.drawPoint(rnd.next(size.width()), rnd.next(size.height()));
  }
}

// A memory card seen from the front: body, label window and contact notch.
void drawCard(QPainter& p, QRectF box, QColor body, QColor label) {
  QPainterPath card;
  // The top-left corner is cut off by 22% of the width, both across and down.
  const qreal notch = box.width() * 0.22;
  card.moveTo(box.left() + notch, box.top());
  card.lineTo(box.right(), box.top());
  card.lineTo(box.right(), box.bottom());
  card.lineTo(box.left(), box.bottom());
  card.lineTo(box.left(), box.top() + notch);
  card.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawPath(card);
  p.setBrush(label);
  // The label starts 18% in and is 64% wide, so it is centred (18 + 64 + 18). It runs from 38% to
  // 80% of the height.
  p.drawRect(QRectF(box.left() + box.width() * 0.18, box.top() + box.height() * 0.38,
                    box.width() * 0.64, box.height() * 0.42));
}

void drawTitle(QPainter& p, QRect area, const QString& text, int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(pixelSize);
  // Letter spacing grows with size: 46 px type gets about 7.7 px between letters.
  font.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize / 6.0);
  p.setFont(font);
  // A translucent black copy shifted by 3,3 is drawn first, so the gradient text over it reads as
  // casting a shadow.
  p.setPen(QColor(0, 0, 0, 140));
  p.drawText(area.translated(3, 3), Qt::AlignCenter, text);
  QLinearGradient ink(0, area.top(), 0, area.bottom());
  ink.setColorAt(0.0, Qt::white);
  ink.setColorAt(1.0, kTeal);
  // The pen's brush is a vertical gradient over the text area, so each glyph runs from white at
  // the top to teal at the bottom.
  p.setPen(QPen(QBrush(ink), 1));
  p.drawText(area, Qt::AlignCenter, text);
}

// 512 x 448, the size that builder_art.h gives for kBackground.
QImage background() {
  QImage img(512, 448, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  fillNightSky(p, img.size(), 7);
  // A transparent-edged glow centred behind the title, fading out over 230 px.
  QRadialGradient glow(QPointF(256, 50), 230);
  glow.setColorAt(0.0, QColor(60, 120, 200, 110));
  glow.setColorAt(1.0, QColor(60, 120, 200, 0));
  p.fillRect(img.rect(), glow);
  drawTitle(p, QRect(0, 14, 512, 60), QStringLiteral("CORVANE"), 46);
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(13);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  p.setFont(small);
  p.setPen(kGold);
  p.drawText(QRect(0, 74, 512, 24), Qt::AlignCenter, QStringLiteral("MEMORY CARD INSTALL BUILDER"));
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.drawLine(40, 104, 472, 104);
  // A faint card in the bottom-right corner, spanning 430 to 490 by 418 to 444, inside the 512 x
  // 448 image.
  drawCard(p, QRectF(430, 418, 60, 26), QColor(255, 255, 255, 40), QColor(255, 255, 255, 25));
  return img;
}

QImage icon() {
  // ARGB with a transparent fill, so only the rounded tile and what is drawn on it are opaque.
  QImage img(128, 128, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient tile(0, 0, 128, 128);
  tile.setColorAt(0.0, QColor(40, 80, 160));
  tile.setColorAt(1.0, kViolet);
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
  drawCard(p, QRectF(30, 18, 68, 92), QColor(235, 240, 250), kTeal);
  p.setPen(QPen(kGold, 9, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt measures arc angles in sixteenths of a degree. The arc starts at 40 degrees and sweeps 280,
  // leaving an 80-degree gap around the 3 o'clock side.
  p.drawArc(QRectF(46, 56, 36, 36), 40 * 16, 280 * 16);
  return img;
}

QImage penConfirm() {
  QImage img(593, 445, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 593, 445);
  shade.setColorAt(0.0, QColor(214, 222, 236));
  shade.setColorAt(1.0, QColor(150, 170, 205));
  p.fillRect(img.rect(), shade);
  p.setPen(QPen(QColor(255, 255, 255, 90), 2));
  // Each line rises 445 over 445 px, a 45-degree diagonal. Starting at x = -445 covers the
  // top-left corner with lines whose foot lies left of the image.
  for (int x = -445; x < 593; x += 18) p.drawLine(x, 445, x + 445, 0);
  // A USB pen: body, connector and its two windows.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 60, 110, 70));
  p.drawRoundedRect(QRectF(200, 64, 120, 34), 8, 8);
  p.setBrush(QColor(120, 130, 150, 90));
  p.drawRect(QRectF(320, 70, 34, 22));
  return img;
}

// The About box's icon in 16 colours, drawn large and reduced to the palette.
QImage aboutIcon(int size) {
  QImage art(size, size, QImage::Format_ARGB32);
  art.fill(Qt::transparent);
  QPainter p(&art);
  const qreal u = size / 16.0;
  drawCard(p, QRectF(2 * u, 1 * u, 12 * u, 14 * u), QColor(255, 255, 255), QColor(0, 128, 128));
  p.setPen(QPen(QColor(255, 255, 0), 1.5 * u));
  p.drawArc(QRectF(5 * u, 7 * u, 6 * u, 6 * u), 40 * 16, 280 * 16);
  p.end();
  // 15 opaque colours plus one transparent entry make 16, which the Indexed8 conversion maps every
  // pixel onto.
  QList<QRgb> palette;
  for (QRgb c : {0xff000000u, 0xff800000u, 0xff008000u, 0xff808000u, 0xff000080u, 0xff800080u,
                 0xff008080u, 0xffc0c0c0u, 0xff808080u, 0xffff0000u, 0xff00ff00u, 0xffffff00u,
                 0xff0000ffu, 0xffff00ffu, 0xff00ffffu})
    palette.append(c);
  palette.append(qRgba(0, 0, 0, 0));
  // With ThresholdDither, each pixel takes a palette colour without a dither pattern, so small
  // icons stay free of speckle.
  return art.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

// Returns false after reporting the path. main chains the saves with &&, so the first failure
// stops the remaining images from being written.
bool save(const QImage& img, const QDir& dir, const char* name) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  if (img.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text with QFont needs a QGuiApplication, so one is created before any picture is
  // drawn.
  QGuiApplication app(argc, argv);
  // Exit code 2 signals wrong usage. Code 1 signals a folder or write failure.
  if (argc != 2) {
    std::fprintf(stderr, "usage: builder-art-gen OUTPUT_FOLDER\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  // mkpath(".") creates the folder and its parents, and also succeeds when the folder already
  // exists.
  if (!out.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const bool ok = save(background(), out, "background.png") && save(icon(), out, "icon.png") &&
                  save(penConfirm(), out, "pen_confirm.png") &&
                  save(aboutIcon(32), out, "about_icon32.png") &&
                  save(aboutIcon(16), out, "about_icon16.png");
  return ok ? 0 : 1;
}
