// The About box of the Help menu: the product logo, the tag line, the legal
// and rights notices and the maker's logo, titled with the release version.
// Fixed size and application-modal, moved by dragging its body; closing only
// hides it, so the main window makes it once (without parent), shows the same
// dialog on every command and deletes it itself. GUI thread only.
#pragma once

#include <QDialog>
#include <QPoint>

namespace Ui {
class QelAboutKELD3D;
}

class QelAboutKELD3D : public QDialog
{
    Q_OBJECT
public:
    explicit QelAboutKELD3D(QWidget *parent = nullptr);
    ~QelAboutKELD3D() override;

    // The texts the constructor writes, for the dialog and its tests.
    static QString LegalNotice();
    static QString RightsNotice(int year);

    bool IsDragging() const { return mousePressed; }
    QPoint PressPosition() const { return pressPosition; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::QelAboutKELD3D *ui = nullptr;
    // Between a left press and its release.
    bool mousePressed = false;
    // Where the left press was, in dialog coordinates; (0, 0) otherwise.
    QPoint pressPosition;
};
