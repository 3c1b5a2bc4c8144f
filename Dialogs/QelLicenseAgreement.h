// The read-only window with the product's end-user licence agreement. The
// main window makes one without parent and shows it from the Help menu;
// closing it only hides it, so it opens again where the user left it
// scrolled. It asks for nothing and records nothing. GUI thread only.
#pragma once

#include <QPoint>
#include <QWidget>

namespace Ui {
class QelLicenseAgreement;
}

class QelLicenseAgreement : public QWidget
{
    Q_OBJECT
public:
    explicit QelLicenseAgreement(QWidget *parent = nullptr);
    ~QelLicenseAgreement() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::QelLicenseAgreement *ui = nullptr;
    bool dragging = false;
    QPoint pressPosition;
};
