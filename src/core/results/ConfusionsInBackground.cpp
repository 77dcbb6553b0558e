#include "core/results/ConfusionsInBackground.h"

#include <QDateTime>
#include <QFileInfo>

#include <chrono>

namespace queldo {

ConfusionSources ConfusionSources::now(const QString &resultsPath, const QString &arrangementPath,
                                       QDate today, const QStringList &problemList)
{
    const QFileInfo results(resultsPath);
    const QFileInfo arrangements(arrangementPath);
    return {resultsPath,
            arrangementPath,
            results.exists() ? results.size() : -1,
            results.lastModified().toMSecsSinceEpoch(),
            arrangements.exists() ? arrangements.size() : -1,
            arrangements.lastModified().toMSecsSinceEpoch(),
            today,
            problemList};
}

ConfusionsInBackground::~ConfusionsInBackground()
{
    drop();
    for (auto &[thread, figures] : m_dropped)
        thread.join();
}

void ConfusionsInBackground::start(const ConfusionSources &sources, const TodayDate &today)
{
    drop();
    m_sources = sources;
    std::packaged_task<ConfusionData()> reading([sources, today] {
        return readConfusions(sources.resultsPath, sources.arrangementPath, sources.problemList,
                              today);
    });
    m_figures = reading.get_future();
    m_thread = std::thread(std::move(reading));
}

std::optional<ConfusionData> ConfusionsInBackground::take(const ConfusionSources &sources)
{
    if (!m_figures.valid() || !(sources == m_sources)) {
        drop();
        return std::nullopt;
    }
    ConfusionData figures = m_figures.get();
    m_thread.join();
    joinFinished();
    return figures;
}

void ConfusionsInBackground::wait() const
{
    if (m_figures.valid())
        m_figures.wait();
}

void ConfusionsInBackground::drop()
{
    if (m_figures.valid())
        m_dropped.emplace_back(std::move(m_thread), std::move(m_figures));
    m_figures = {};
    m_thread = {};
    joinFinished();
}

void ConfusionsInBackground::joinFinished()
{
    std::erase_if(m_dropped, [](auto &dropped) {
        auto &[thread, figures] = dropped;
        if (figures.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        thread.join();
        return true;
    });
}

} // namespace queldo
