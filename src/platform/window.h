// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QMap>
#include <QString>
#include <QWidget>

#include "nilobjectexception.h"

class QButtonGroup;
class QMenuBar;
class QVBoxLayout;
class Timer;

/// A window's own design values, applied by its Layout step.
struct WindowDesign {
    QString title = QStringLiteral("Untitled");
    int width = 300;
    int height = 300;
    bool hasBackColor = false;
    QColor backColor;
    /// 0: an ordinary titled window; 4: a plain borderless box.
    int frame = 0;
    /// 0: where the window system puts it; 2: centred on the main screen.
    int placement = 0;
    bool closeButton = true;
    bool minimizeButton = true;
    bool maximizeButton = false;
    bool visible = true;
};

/// A top-level window built from its design in a fixed order: Layout, CreateControls, Open.
/// Controls are registered under their names (members of a control array under one name with
/// an index) and looked up by name whenever a handler runs. A window is its class's implicit
/// instance from the moment it is made until it is closed; a closed window is gone with its
/// controls and timers and is never found again.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(const QString &name);
    ~Window() override;

    const QString &windowName() const { return m_name; }

    /// Runs Layout, CreateControls and Open, then shows the window if its design says so.
    void build();

    void Show();
    /// Ends the window: it leaves the open windows, its timers stop for good, and it is deleted
    /// once the event loop turns.
    void Close();
    bool isOpen() const { return m_open; }

    /// Deletes the closed windows at once; the application does so as it ends.
    static void deleteClosed();

    /// The open window of that name, or nullptr.
    static Window *findOpen(const QString &name);

    /// The open window of class W with that name, or a new one built from its design.
    template <class W> static W *implicitInstance(const QString &name) {
        if (auto *open = qobject_cast<W *>(findOpen(name)))
            return open;
        auto *made = new W;
        made->build();
        return made;
    }

    void applyDesign(const WindowDesign &design);
    void setMenuBar(QMenuBar *menuBar);
    QMenuBar *menuBar() const { return m_menuBar; }
    QColor backColor() const;
    void setBackColor(const QColor &colour);
    void setHasBackColor(bool hasBackColor, const QColor &colour);

    /// The area of the design's size in whose coordinates all controls are placed.
    QWidget *content() const { return m_content; }

    /// Makes a control of kind T in front of those made before, and registers it.
    template <class T> T *addControl(const QString &name, int index = -1) {
        auto *made = new T(m_content);
        registerControl(name, made, index);
        return made;
    }
    Timer *addTimer(const QString &name);
    void registerControl(const QString &name, QObject *control, int index = -1);

    /// The radio group of the controls that lie in `parent` (a group box, or the window).
    QButtonGroup *radioGroup(QObject *parent);

    /// The control of that name (and index, for a member of a control array). Raises
    /// NilObjectException when there is none or it is not a T.
    template <class T> T *control(const QString &name, int index = -1) const {
        auto *found = qobject_cast<T *>(lookup(name, index));
        if (!found)
            throw NilObjectException(missingControl(name, index));
        return found;
    }
    /// The index that a member of a control array was registered with; -1 for other controls.
    static int controlIndex(const QObject *control);

protected:
    virtual void onLayout() {}
    virtual void onCreateControls() {}
    virtual void onOpen() {}
    /// A mouse press anywhere in the window that no control took, in content coordinates.
    virtual bool onMouseDown(int x, int y);

    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QObject *lookup(const QString &name, int index) const;
    std::string missingControl(const QString &name, int index) const;
    void place(int placement);

    QString m_name;
    bool m_open = true;
    bool m_visibleByDesign = true;
    QWidget *m_content;
    QVBoxLayout *m_layout;
    QMenuBar *m_menuBar = nullptr;
    QHash<QString, QMap<int, QObject *>> m_controls;
    QHash<QObject *, QButtonGroup *> m_radioGroups;
};
