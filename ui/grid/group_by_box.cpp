/*
 * Holds a disabled hint label and a hidden button, and setGroupCaption shows exactly one of them.
 * Clicking the button only emits ungroupRequested; ending the grouping is left to whoever listens.
 */
#include "ui/grid/group_by_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace pelvo::ui {

GroupByBox::GroupByBox(QWidget *parent)
    : QFrame(parent),
      m_hint(new QLabel(QStringLiteral("Gruplamak istediğiniz kolonun başlığını buraya sürükleyiniz"), this)),
      m_column(new QToolButton(this))
{
    setAccessibleName(QStringLiteral("Gruplama kutusu"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Disabling the hint draws it greyed, as text to read rather than to use.
    m_hint->setEnabled(false);
    m_column->setToolTip(QStringLiteral("Gruplamayı kaldırmak için tıklayınız"));
    m_column->setAccessibleDescription(m_column->toolTip());
    m_column->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_column);
    layout->addWidget(m_hint);
    layout->addStretch();
    // The signal is forwarded from signal to signal, with no handling here.
    connect(m_column, &QToolButton::clicked, this, &GroupByBox::ungroupRequested);
}

void GroupByBox::setGroupCaption(const QString &caption)
{
    m_column->setText(caption);
    m_column->setAccessibleName(caption);
    // An empty caption, as after ungrouping, hides the button and brings the hint back.
    m_column->setVisible(!caption.isEmpty());
    m_hint->setVisible(caption.isEmpty());
}

} // namespace pelvo::ui
