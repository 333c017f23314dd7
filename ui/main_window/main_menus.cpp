/*
 * Builds the menu bar's four menus and the list's context menu. Each caption, mnemonic and
 * shortcut comes from CommandKeysFor, looked up by the action's name, and every action is stored
 * in MainMenus for the main window to connect. Insert, Solve and Clear start disabled. The context
 * menu's actions are also added to the list widget, so their shortcuts fire while the list has
 * focus.
 */
#include "ui/main_window/main_menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/main_window/shortcuts.h"
#include "ui/widgets/icons.h"

namespace quorvex {
namespace {

// Caption, mnemonic and shortcut come from the one table of command keys.
QAction* Item(QMenu* menu, const char* name) {
  const CommandKeys& keys = CommandKeysFor(name);
  QAction* action = menu->addAction(QString::fromLatin1(keys.caption));
  action->setObjectName(QString::fromLatin1(name));
  // Key_unknown in the table means the command has no shortcut, so none is set.
  if (keys.key.key() != Qt::Key_unknown) action->setShortcut(QKeySequence(keys.key));
  return action;
}

QMenu* Menu(QMainWindow* window, const char* name) {
  // Menus look up their caption by name in the same table as the actions.
  QMenu* menu = window->menuBar()->addMenu(QString::fromLatin1(CommandKeysFor(name).caption));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

MainMenus::MainMenus(QMainWindow* window, QWidget* evaluate) {
  QMenu* file = Menu(window, "filemenu");
  insertmenu = Item(file, "insertmenu");
  solvemenu = Item(file, "solvemenu");
  clearmenu = Item(file, "clearmenu");
  file->addSeparator();
  simplemodemenu = Item(file, "simplemodemenu");
  file->addSeparator();
  exitmenu = Item(file, "exitmenu");
  // The main window enables Insert once the input line has text, and Solve and Clear once the list
  // holds items.
  for (QAction* action : {insertmenu, solvemenu, clearmenu}) action->setEnabled(false);

  QMenu* edit = Menu(window, "editmenu");
  copyansmenu = Item(edit, "copyansmenu");
  pasteansmenu = Item(edit, "pasteansmenu");
  edit->addSeparator();
  copysolmenu = Item(edit, "copysolmenu");
  edit->addSeparator();
  insertlogmenu = Item(edit, "insertlogmenu");

  QMenu* tools = Menu(window, "toolsmenu");
  graphmenu = Item(tools, "graphmenu");
  maskmenu = Item(tools, "maskmenu");
  tools->addSeparator();
  constantsmenu = Item(tools, "constantsmenu");
  functionsmenu = Item(tools, "functionsmenu");
  variablesmenu = Item(tools, "variablesmenu");
  tools->addSeparator();
  optionsmenu = Item(tools, "optionsmenu");

  QMenu* help = Menu(window, "helpmenu");
  bugmenu = Item(help, "bugmenu");
  homepagemenu = Item(help, "homepagemenu");
  help->addSeparator();
  tutorialmenu = Item(help, "tutorialmenu");
  help->addSeparator();
  aboutmenu = Item(help, "aboutmenu");

  // Parented to the list widget and not placed on the menu bar; the main window pops it up on the
  // list's context-menu request.
  evaluatemenu = new QMenu(evaluate);
  evaluatemenu->setObjectName(QStringLiteral("evaluatemenu"));
  itemupmenu = Item(evaluatemenu, "itemupmenu");
  evaluatemenu->addSeparator();
  edititemmenu = Item(evaluatemenu, "edititemmenu");
  deleteitemmenu = Item(evaluatemenu, "deleteitemmenu");
  evaluatemenu->addSeparator();
  itemdownmenu = Item(evaluatemenu, "itemdownmenu");
  // These are the same theme icons and fallback pictures that the matching panel buttons use.
  itemupmenu->setIcon(ThemeIcon("go-up", "up"));
  edititemmenu->setIcon(ThemeIcon("document-edit", "edit"));
  deleteitemmenu->setIcon(ThemeIcon("edit-delete", "delete"));
  itemdownmenu->setIcon(ThemeIcon("go-down", "down"));
  // The list's shortcuts act while the list has the focus, so Del still edits the input line.
  evaluate->setContextMenuPolicy(Qt::CustomContextMenu);
  // Each action is added to the list so that its shortcut is looked up there, and its key is shown
  // in the popup even on platforms that hide shortcuts in context menus.
  for (QAction* action : evaluatemenu->actions()) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    evaluate->addAction(action);
  }
}

}  // namespace quorvex
