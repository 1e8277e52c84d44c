// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary windows as views of the page: the Cartesian system, help
// and info. One is shown at a time in place of the main window, which
// takes no input meanwhile (as the desktop disables it); closing the view
// brings the main window back and the focus to where the view was opened.
// Their texts are the model's.

const $ = (id) => document.getElementById(id);

export function setUpViews(model) {
  let openView = null;
  let opener = null;

  const close = () => {
    if (!openView) return;
    openView.hidden = true;
    openView = null;
    $('MainForm').hidden = false;
    $('MainMenu1').inert = false;
    opener?.focus();
    opener = null;
  };
  const open = (id, from) => {
    close();
    opener = from;
    openView = $(id);
    $('MainForm').hidden = true;
    $('MainMenu1').inert = true;
    openView.hidden = false;
    openView.focus();
  };

  for (const button of document.querySelectorAll('.view [data-close]')) button.addEventListener('click', close);
  for (const view of document.querySelectorAll('.view'))
    view.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.target.closest('dialog')) close();
    });

  // The texts of both windows, from the model.
  const fill = async () => {
    const t = await model.call('KurviloHelpInfo');
    if (!t) return;
    $('HelpLabel1').textContent = t.help.label1;
    $('HelpMemo1').value = t.help.memo1.join('\n');
    $('HelpLabel2').textContent = t.help.label2;
    $('HelpMemo2').value = t.help.memo2.join('\n');
    $('HelpNoticeLabel').textContent = t.notice;
    // The Extras windows' sections, as the desktop's second help page.
    $('HelpExtrasHeading').textContent = t.help.extrasHeading;
    $('HelpExtras').replaceChildren(...t.help.extras.map((section) => {
      const heading = document.createElement('h4');
      heading.textContent = section.heading;
      const paragraphs = section.paragraphs.map((line) => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
      });
      return [heading, ...paragraphs];
    }).flat());
    $('NoticeLabel').textContent = t.notice;
    $('InfoLabel').textContent = t.info.label;
    // The web address opens the maker's site, as a click on it does on the
    // desktop.
    const [before, after] = t.info.address.split(t.info.web);
    const link = document.createElement('a');
    link.href = `https://${t.info.web}/`;
    link.textContent = t.info.web;
    $('InfoLinkLabel').replaceChildren(before, link, after ?? '');
    $('InfoMemo1').value = t.info.terms.join('\n');
    // The build names its source archive and the commit it was made from.
    try {
      const build = await import('./kurvilo-build.mjs');
      $('SourceLink').href = build.sourceArchive;
      $('SourceLink').textContent = build.sourceArchive;
      $('SourceNote').textContent = ` (${build.sourceNote})`;
    } catch {
      // A site built without it links the archive's usual name.
    }
  };
  return { open, close, fill };
}
