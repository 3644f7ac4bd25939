#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class SystemInfoPlatform;

// "Version 1.0.0": the word, one blank, then major.minor.patch in plain digits.
QString versionLine(int major, int minor, int patch);

// The About box frmAbout: the logo, the copyright notice, the version and the disclaimer, with
// OK and System Info buttons. A fixed dialog with no owner, not modal; it deletes itself when
// closed and computes its version line afresh each time it is created. It has no entry in the
// task bar.
class AboutBox : public QWidget {
    Q_OBJECT

public:
    // centreOver: the window the box opens centred over (it does not own the box).
    AboutBox(std::unique_ptr<SystemInfoPlatform> platform, const QWidget *centreOver = nullptr);
    ~AboutBox() override;

    // The System Info button: starts the system information tool, or tells the player that it
    // is unavailable. The box stays open either way.
    void StartSysInfo();

protected:
    // Before the box first appears: no entry in the task bar.
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<SystemInfoPlatform> platform_;
};
