#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace pelvo::ui {

// The frame every wizard shares: pages without visible tabs, moved through only with the
// buttons "Kapat", "<< Geri" and "İleri >>" (which reads "Son" on the final page), and a
// step counter that lives for one run.
//
// A wizard supplies its pages and its step logic by overriding forward() and back(); each
// shows the page it leads to with showPage() and says whether it took a step, which the
// counter then counts. The final step calls finish(). Every other way out — "Kapat",
// Escape, closing the window — calls cancelled() first, where a wizard withdraws what it
// wrote. Errors thrown by a step are shown by the message service and end the click.
class WizardFrame : public QDialog {
    Q_OBJECT
public:
    explicit WizardFrame(QWidget *parent = nullptr);

    // Every way a dialog ends comes through here; all but finish() cancel the run.
    void done(int result) override;

    // A bold heading and a line under it, above the pages; none unless set.
    void setHeading(const QString &heading, const QString &subtitle);

    int addPage(QWidget *page);
    QWidget *page(int index) const;
    int pageCount() const;
    int currentPage() const;
    // The page on which the forward button reads "Son"; the last page added unless set.
    void setFinalPage(int index) { m_finalPage = index; }
    int finalPage() const;

    // A run starts on the first page when the wizard is shown.
    // Forward steps taken in this run: 0 when it starts, back to 0 when it ends.
    int steps() const { return m_steps; }

    QPushButton *closeButton() const { return m_close; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *nextButton() const { return m_next; }

    // Shows a page: "<< Geri" is enabled except on the first page, "İleri >>" enabled and
    // captioned for the page. A step may change either afterwards.
    void showPage(int index);

    // Ends the run as completed: closes the wizard without cancelled().
    void finish();

protected:
    // "İleri >>": the step from the current page, given the steps taken so far; true when a
    // step was taken. By default the next page, and finish() on the final one.
    virtual bool forward(int steps);
    // "<< Geri": true when a step back was taken. By default the previous page.
    virtual bool back(int steps);
    // The run ends without finish(): withdraw whatever it wrote.
    virtual void cancelled() {}

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    template <typename Step> void runStep(Step step);

    QLabel *m_heading;
    QLabel *m_subtitle;
    QStackedWidget *m_pages;
    QPushButton *m_close;
    QPushButton *m_back;
    QPushButton *m_next;
    int m_finalPage = -1;
    int m_steps = 0;
    bool m_running = false;
    bool m_finishing = false;
};

} // namespace pelvo::ui
