#pragma once

#include <QFrame>
#include <QString>

namespace pelvo::ui {

class ClickableLabel;

// The white strip above a list with its bold title and, at the right, the "Excel'e Aktar"
// link that exports the list and the "Yazdır" link that prints it.
class GridTitleBar : public QFrame {
    Q_OBJECT
public:
    GridTitleBar(const QString &title, const QString &linkName, QWidget *parent = nullptr);

    ClickableLabel *exportLink() const { return m_link; }
    ClickableLabel *printLink() const { return m_printLink; }

private:
    ClickableLabel *m_link;
    ClickableLabel *m_printLink;
};

} // namespace pelvo::ui
