#pragma once

#include "db/db_error.h"

#include <QObject>
#include <QTimer>

namespace pelvo::db {

class Dataset;

// Opens a long list in steps from the event loop: its first rows at once, so that the
// first screen does not wait for the last row, then the rest a slice at a time between the
// window's events, so that the window answers (scrolls, switches pages, closes) while the
// rows arrive. Each slice is sized to take about one frame budget of work.
class StepwiseOpening : public QObject {
    Q_OBJECT
public:
    explicit StepwiseOpening(Dataset &dataset, QObject *parent = nullptr);

    // Closes the dataset and opens it again with up to `firstRows` rows held; the rest follow
    // from the event loop. The first step's errors are thrown; later ones are reported by
    // failed(), the rows read until then kept.
    void start(int firstRows);
    // Reads every row still on the server now: for a command that needs the whole list.
    void finish();
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void progressed(int rowsHeld);
    void finished();
    void failed(const pelvo::db::DbError &error);

private:
    void step();
    void stop();

    Dataset &m_dataset;
    QTimer m_timer;
    int m_sliceRows = 2000;
};

} // namespace pelvo::db
