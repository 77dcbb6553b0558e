#include "ui/results/ChartPictureView.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QPaintEngine>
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
    return !m_picture.isNull() && m_picture.devicePixelRatio() == ratio &&
           m_picture.size() == size() * ratio;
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
    m_picture = std::move(picture);
}

void ChartPictureView::dropPicture()
{
    m_picture = QPixmap();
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
    QPainter painter(viewport());
    // Drawn at another scale (a picture of the window at another resolution, for printing), the
    // chart is drawn afresh at that scale rather than its screen picture stretched.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = m_picture.devicePixelRatio();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio ||
        toDevice.m22() != ratio) {
        painter.end();
        QChartView::paintEvent(event);
        return;
    }
    painter.drawPixmap(-viewport()->pos(), m_picture);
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
