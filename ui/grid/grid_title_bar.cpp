/*
 * Builds the title strip as a white frame with the bold caption at the left, a stretch, then the
 * export and print links at the right edge. The caller names the export link's object, while the
 * print link's name is fixed.
 */
#include "ui/grid/grid_title_bar.h"

#include "ui/clickable_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pelvo::ui {

GridTitleBar::GridTitleBar(const QString &title, const QString &linkName, QWidget *parent)
    : QFrame(parent), m_link(new ClickableLabel(QStringLiteral("Excel'e Aktar"), this)),
      m_printLink(new ClickableLabel(QStringLiteral("Yazdır"), this))
{
    // Without autoFillBackground the frame would not paint the palette's Window colour, and the
    // white would not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    auto *caption = new QLabel(title, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    // The stretch pushes both links to the right edge.
    layout->addStretch(1);
    m_link->setObjectName(linkName);
    layout->addWidget(m_link);
    m_printLink->setObjectName(QStringLiteral("printLink"));
    layout->addWidget(m_printLink);
}

} // namespace pelvo::ui
