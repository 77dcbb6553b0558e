#pragma once

#include <QChartView>
#include <QImage>
#include <QPixmap>

namespace queldo {

/// A chart view that paints a copy of a picture of itself, made by makePicture() (while its
/// window is hidden, or as it shows, before its first paint) or else just after a paint that
/// found none, and made again only once what it draws has changed: its points, bars or axis
/// ranges, its size, palette, font, style or pixel ratio.
/// Drawing a chart of a long history takes half a millisecond and more each time the window is
/// shown or activated (several the first time in the program's life); a copy, a fraction of it.
class ChartPictureView : public QChartView
{
    Q_OBJECT
public:
    /// Watches the series and axes the chart holds now: add any before making the view.
    explicit ChartPictureView(QChart *chart, QWidget *parent = nullptr);

    /// Draws the picture now unless it is up to date, so that the next paint only copies it.
    void makePicture();
    /// For a change the view cannot see (a chart's title): the next paint draws afresh.
    void dropPicture();
    bool hasPicture() const { return !m_picture.isNull() || !m_greys.isNull(); }
    /// Off, every paint draws the chart itself, as a plain chart view does.
    void setKeepsPicture(bool keep);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void watchContents();
    bool pictureFits(qreal ratio) const;
    void makePictureSoon();
    void packPicture();
    void unpackPicture();

    QPixmap m_picture;
    // The picture once the window has been hidden, a byte a pixel, when it has only greys: a
    // quarter of the memory a hidden window holds, unpacked at the next showing in about a
    // quarter of the time drawing the chart again would take.
    QImage m_greys;
    bool m_keepsPicture = true;
    // Set while the picture is drawn: the paint it causes draws the chart itself.
    bool m_drawingPicture = false;
    bool m_pictureDue = false;
};

} // namespace queldo
