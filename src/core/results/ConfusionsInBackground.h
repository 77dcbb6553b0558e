#pragma once

#include "core/results/ConfusionReading.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <future>
#include <optional>
#include <thread>
#include <vector>

namespace queldo {

/// What the confusion figures are read from, as it stood when the reading began: figures read
/// from other sources than those of an opening are never shown.
struct ConfusionSources
{
    QString resultsPath;
    QString arrangementPath;
    qint64 resultsSize = -1; ///< -1: no such file
    qint64 resultsModified = 0;
    qint64 arrangementSize = -1;
    qint64 arrangementModified = 0;
    QDate today;
    QStringList problemList;

    bool operator==(const ConfusionSources &) const = default;

    /// The two files as they stand now.
    static ConfusionSources now(const QString &resultsPath, const QString &arrangementPath,
                                QDate today, const QStringList &problemList);
};

/// The confusion figures read on a worker thread, so that they are ready when the trainee opens
/// the window: started while the trainee looks at the window 取り違え is opened from. Nothing
/// is kept once taken or dropped, and dropping never waits for the reading.
class ConfusionsInBackground
{
public:
    ConfusionsInBackground() = default;
    /// Waits for readings still running: their threads read the files until they are done.
    ~ConfusionsInBackground();
    ConfusionsInBackground(const ConfusionsInBackground &) = delete;
    ConfusionsInBackground &operator=(const ConfusionsInBackground &) = delete;

    /// Starts reading from sources, dropping any earlier reading. today: the day's two forms,
    /// made on the calling thread.
    void start(const ConfusionSources &sources, const TodayDate &today);
    /// The figures of the reading started from exactly these sources, waiting for them if the
    /// reading is still going; nothing when no reading was started from them. Nothing is kept.
    std::optional<ConfusionData> take(const ConfusionSources &sources);
    /// Lets go of the reading: its figures go as soon as it ends.
    void drop();
    /// Whether a reading was started and not yet taken or dropped.
    bool pending() const { return m_figures.valid(); }
    /// Waits until the pending reading, if any, has ended; its figures stay to be taken.
    void wait() const;

private:
    void joinFinished();

    ConfusionSources m_sources;
    std::future<ConfusionData> m_figures;
    std::thread m_thread;
    /// Threads of dropped readings, joined once they end.
    std::vector<std::pair<std::thread, std::future<ConfusionData>>> m_dropped;
};

} // namespace queldo
