#include "db/stepwise_opening.h"

#include "db/dataset.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace pelvo::db {

namespace {

// Work per slice: short enough that input waits no longer than a frame or two, long enough
// that the grid's per-slice bookkeeping stays small against the reading.
constexpr qint64 kSliceNanoseconds = 40'000'000;

} // namespace

StepwiseOpening::StepwiseOpening(Dataset &dataset, QObject *parent) : QObject(parent), m_dataset(dataset)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &StepwiseOpening::step);
}

void StepwiseOpening::start(int firstRows)
{
    m_timer.stop();
    m_dataset.close();
    m_dataset.openFirstRows(firstRows);
    emit progressed(m_dataset.recordCount());
    if (m_dataset.isFetching())
        m_timer.start();
    else
        emit finished();
}

void StepwiseOpening::finish()
{
    if (!m_dataset.isFetching())
        return;
    m_timer.stop();
    m_dataset.fetchMoreRows(std::numeric_limits<int>::max());
    stop();
}

void StepwiseOpening::step()
{
    // Closed or read again by someone else meanwhile: that reading holds every row.
    if (!m_dataset.isFetching()) {
        stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool more = false;
    try {
        more = m_dataset.fetchMoreRows(m_sliceRows);
    } catch (const DbError &error) {
        m_timer.stop();
        emit failed(error);
        return;
    }
    // The next slice is sized by how long this one took.
    const qint64 spent = std::max<qint64>(clock.nsecsElapsed(), 1);
    const double scale = std::clamp(double(kSliceNanoseconds) / double(spent), 0.5, 2.0);
    m_sliceRows = std::clamp(int(m_sliceRows * scale), 500, 200'000);
    if (more)
        emit progressed(m_dataset.recordCount());
    else
        stop();
}

void StepwiseOpening::stop()
{
    m_timer.stop();
    emit progressed(m_dataset.recordCount());
    emit finished();
}

} // namespace pelvo::db
