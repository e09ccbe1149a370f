/*
 * A modal wizard with stacked pages and "Kapat", "<< Geri" and "İleri >>" buttons. A
 * non-spontaneous show starts a run at page 0. Each button press passes the count of steps taken
 * to forward or back, and the count changes only when the move succeeds and the run is still
 * going. Ending through finish() accepts the dialog; every other end calls cancelled(). A
 * std::exception thrown by any step is shown, and the wizard stays open.
 */
#include "ui/wizard_frame.h"

#include "ui/form_button.h"
#include "ui/messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace pelvo::ui {

namespace {

// The forward button reads "Son" on the final page.
QString forwardCaption(bool finalPage) { return finalPage ? QStringLiteral("Son") : QStringLiteral("İleri >>"); }

} // namespace

// Catches std::exception from a step and shows it over the wizard, so a failing step leaves the
// current page in place.
template <typename Step> void WizardFrame::runStep(Step step)
{
    try {
        step();
    } catch (const std::exception &error) {
        Messages::showError(this, error);
    }
}

WizardFrame::WizardFrame(QWidget *parent)
    : QDialog(parent), m_heading(new QLabel(this)), m_subtitle(new QLabel(this)), m_pages(new QStackedWidget(this)),
      m_close(formButton(QStringLiteral("Kapat"), {}, this)), m_back(formButton(QStringLiteral("<< Geri"), {}, this)),
      m_next(formButton(forwardCaption(false), {}, this))
{
    // The run ends only through the buttons: no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_heading->hide();
    m_subtitle->hide();

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_close);
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_subtitle);
    layout->addWidget(m_pages, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_next, &QPushButton::clicked, this, [this] {
        runStep([this] {
            // Forward on the final page runs finish(), and done() then clears m_running and
            // m_steps, so the count is not raised after the run has ended.
            if (forward(m_steps) && m_running)
                ++m_steps;
        });
    });
    connect(m_back, &QPushButton::clicked, this, [this] {
        runStep([this] {
            if (back(m_steps) && m_running)
                --m_steps;
        });
    });
    // Disabled until showPage moves beyond page 0.
    m_back->setEnabled(false);
}

void WizardFrame::setHeading(const QString &heading, const QString &subtitle)
{
    m_heading->setText(heading);
    m_subtitle->setText(subtitle);
    m_heading->setVisible(!heading.isEmpty());
    m_subtitle->setVisible(!subtitle.isEmpty());
}

int WizardFrame::addPage(QWidget *page) { return m_pages->addWidget(page); }

QWidget *WizardFrame::page(int index) const { return m_pages->widget(index); }

int WizardFrame::pageCount() const { return m_pages->count(); }

int WizardFrame::currentPage() const { return m_pages->currentIndex(); }

// With no final page set, the last page is final: three pages give 2. With no pages at all this
// gives -1.
int WizardFrame::finalPage() const { return m_finalPage >= 0 ? m_finalPage : pageCount() - 1; }

void WizardFrame::showPage(int index)
{
    m_pages->setCurrentIndex(index);
    m_back->setEnabled(index != 0);
    m_next->setEnabled(true);
    m_next->setText(forwardCaption(index == finalPage()));
}

void WizardFrame::finish()
{
    // Set before accept(), so that done() sees a finished run and skips cancelled().
    m_finishing = true;
    accept();
}

bool WizardFrame::forward(int)
{
    if (currentPage() == finalPage())
        finish();
    else
        showPage(currentPage() + 1);
    return true;
}

bool WizardFrame::back(int)
{
    // On the first page, back reports failure, so m_steps is not lowered.
    if (currentPage() <= 0)
        return false;
    showPage(currentPage() - 1);
    return true;
}

void WizardFrame::done(int result)
{
    // "Kapat", reject() and any done() that does not come from finish() cancel a running wizard.
    // The state is then reset, so the next show starts a new run.
    if (m_running && !m_finishing)
        runStep([this] { cancelled(); });
    m_running = false;
    m_finishing = false;
    m_steps = 0;
    QDialog::done(result);
}

void WizardFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as a window being restored, and shows during a run do not
    // restart at page 0.
    if (event->spontaneous() || m_running)
        return;
    m_running = true;
    m_steps = 0;
    if (pageCount() > 0)
        showPage(0);
}

void WizardFrame::keyPressEvent(QKeyEvent *event)
{
    // Enter is swallowed so that a default button cannot move the wizard forward or close it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelvo::ui
