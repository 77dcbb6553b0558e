#include "ui/results/ChartPictureView.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QPainter>
#include <QValueAxis>
#include <QXYSeries>

namespace queldo {

ChartPictureView::ChartPictureView(QChart *chart, QWidget *parent) : QChartView(chart, parent)
{
    watchContents();
}

void ChartPictureView::watchContents()
{
    // What a program changes in a chart once it is made: its points, bars and ranges. These are
    // told at once; the scene's own notice comes an event later and also follows a mere change of
    // the window's activation, after which the chart draws the same as before.
    for (QAbstractSeries *series : chart()->series()) {
        if (auto *line = qobject_cast<QXYSeries *>(series)) {
            connect(line, &QXYSeries::pointAdded, this, &ChartPictureView::dropPicture);
            connect(line, &QXYSeries::pointReplaced, this, &ChartPictureView::dropPicture);
            connect(line, &QXYSeries::pointRemoved, this, &ChartPictureView::dropPicture);
            connect(line, &QXYSeries::pointsRemoved, this, &ChartPictureView::dropPicture);
            connect(line, &QXYSeries::pointsReplaced, this, &ChartPictureView::dropPicture);
        }
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets()) {
                connect(set, &QBarSet::valuesAdded, this, &ChartPictureView::dropPicture);
                connect(set, &QBarSet::valuesRemoved, this, &ChartPictureView::dropPicture);
                connect(set, &QBarSet::valueChanged, this, &ChartPictureView::dropPicture);
            }
        }
    }
    for (QAbstractAxis *axis : chart()->axes()) {
        if (auto *values = qobject_cast<QValueAxis *>(axis)) {
            connect(values, &QValueAxis::rangeChanged, this, &ChartPictureView::dropPicture);
            connect(values, &QValueAxis::tickIntervalChanged, this, &ChartPictureView::dropPicture);
        }
    }
}

bool ChartPictureView::pictureFits(qreal ratio) const
{
    const QSize size = !m_picture.isNull() ? m_picture.size() : m_greys.size();
    const qreal pictureRatio =
        !m_picture.isNull() ? m_picture.devicePixelRatio() : m_greys.devicePixelRatio();
    return !size.isEmpty() && pictureRatio == ratio && size == this->size() * ratio;
}

void ChartPictureView::makePicture()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_keepsPicture || pictureFits(ratio))
        return;
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    m_drawingPicture = true;
    // The widget, not the scene (QGraphicsView::render), so that the picture is what a paint
    // draws; the view rather than its viewport: a view resized while hidden places its viewport
    // only when it is next shown or drawn.
    QWidget::render(&picture);
    m_drawingPicture = false;
    dropPicture();
    // Kept as drawn until the window hides: the first showing after a picture made while hidden
    // only copies it.
    m_picture = std::move(picture);
}

void ChartPictureView::dropPicture()
{
    m_picture = QPixmap();
    m_greys = QImage();
}

void ChartPictureView::packPicture()
{
    if (m_picture.isNull())
        return;
    const QImage picture = m_picture.toImage();
    if (picture.format() != QImage::Format_RGB32)
        return;
    // Only where every pixel is a grey (no coloured chart, no text smoothed by colour): the picture
    // comes back from its bytes as it was.
    QImage greys(picture.size(), QImage::Format_Grayscale8);
    greys.setDevicePixelRatio(picture.devicePixelRatio());
    for (int y = 0; y < picture.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *to = greys.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGreen(from[x]);
            if (qRed(from[x]) != grey || qBlue(from[x]) != grey)
                return;
            to[x] = uchar(grey);
        }
    }
    m_greys = std::move(greys);
    m_picture = QPixmap();
}

void ChartPictureView::unpackPicture()
{
    if (m_greys.isNull())
        return;
    QImage picture(m_greys.size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(m_greys.devicePixelRatio());
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *from = m_greys.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            to[x] = 0xFF000000u | 0x010101u * from[x];
    }
    m_picture = QPixmap::fromImage(std::move(picture));
    m_greys = QImage();
}

void ChartPictureView::setKeepsPicture(bool keep)
{
    m_keepsPicture = keep;
    dropPicture();
    viewport()->update();
}

void ChartPictureView::paintEvent(QPaintEvent *event)
{
    if (m_drawingPicture || !m_keepsPicture) {
        QChartView::paintEvent(event);
        return;
    }
    // No picture is drawn inside a paint (Qt takes that for a recursive repaint): a stale one is
    // painted over by the chart itself this time and made again once the paint is done.
    if (!pictureFits(devicePixelRatioF())) {
        QChartView::paintEvent(event);
        makePictureSoon();
        return;
    }
    // A hidden window drawn into a picture of it leaves its charts' pictures packed.
    if (isVisible())
        unpackPicture();
    QPainter painter(viewport());
    // Drawn at another scale (a picture of the window at another resolution, for printing), the
    // chart is drawn afresh at that scale rather than its screen picture stretched.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = devicePixelRatioF();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio ||
        toDevice.m22() != ratio) {
        painter.end();
        QChartView::paintEvent(event);
        return;
    }
    if (!m_picture.isNull())
        painter.drawPixmap(-viewport()->pos(), m_picture);
    else
        painter.drawImage(-viewport()->pos(), m_greys);
}

void ChartPictureView::makePictureSoon()
{
    if (m_pictureDue)
        return;
    m_pictureDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pictureDue = false;
            if (isVisible())
                makePicture();
        },
        Qt::QueuedConnection);
}

void ChartPictureView::hideEvent(QHideEvent *event)
{
    QChartView::hideEvent(event);
    packPicture();
}

void ChartPictureView::resizeEvent(QResizeEvent *event)
{
    dropPicture();
    QChartView::resizeEvent(event);
}

void ChartPictureView::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        dropPicture();
        break;
    default:
        break;
    }
    QChartView::changeEvent(event);
}

} // namespace queldo
