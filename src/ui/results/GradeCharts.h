#pragma once

#include "core/results/GradeWindowLayout.h"

#include <QString>

class QAbstractSeries;
class QBarSet;
class QLineSeries;
class QValueAxis;
class QWidget;

namespace queldo {

class ChartPictureView;
struct GradeStatistics;

// The charts of the grade analysis window: white, without legend, titles and axes in the
// window's Mincho face, drawn black.

QValueAxis *makeAxis(const QString &title, double minimum, double maximum);
/// Sets the range with a round step that puts at most maxTicks intervals on it.
void setAxisRange(QValueAxis *axis, AxisRange range, int maxTicks);
ChartPictureView *makeChart(QWidget *parent, const char *name, const QString &title,
                            QAbstractSeries *series, QValueAxis *bottom, QValueAxis *left);
QLineSeries *makeLineSeries(const char *name, const QString &title);

/// The window's three charts and what they draw.
struct GradeChartSet
{
    ChartPictureView *accuracy; ///< accuracy per attempt
    ChartPictureView *pairs;    ///< accuracy per chromosome pair
    ChartPictureView *times;    ///< answer time per attempt
    QLineSeries *accuracyLine;
    QBarSet *pairBars;
    QLineSeries *timeLine;
};

/// Puts a history's figures on the charts, each chart laid out for them once.
void fillGradeCharts(const GradeChartSet &charts, const GradeStatistics &statistics);

} // namespace queldo
