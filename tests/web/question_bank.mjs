// The question bank as the tests need it: each question's lines and answers from
// data/questions.txt (or another volume), and the right answer's position by quarters of the bank.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { root } from './page_session.mjs';

export function loadBank(file = 'data/questions.txt') {
  const questions = [];
  let q = null;
  for (const line of readFileSync(path.join(root, file), 'utf8').split('\n')) {
    const start = /^== (\d+) ==$/.exec(line);
    if (start) {
      q = { number: Number(start[1]), answers: [] };
      questions.push(q);
      continue;
    }
    const field = /^(line[12]|answer[1-4]): (.*)$/.exec(line);
    if (!q || !field) continue;
    if (field[1].startsWith('line')) q[field[1]] = field[2].slice(0, 75);
    else q.answers.push(field[2]);
  }
  return questions;
}

export function rightPosition(number) {
  return Math.ceil(number / 25);
}

// The question on the screen: its first line is on row 6, or alone on row 7 (centred, with its
// closing character). A question of two lines is told by both: several begin "True or False:".
export function questionOnScreen(bank, lines) {
  const inFrame = (line) => line.replace(/^│/, '').replace(/│$/, '').trim();
  const [row6, row7] = [inFrame(lines[5]), inFrame(lines[6])];
  const reads = (shown, text) => shown.startsWith(text.slice(0, 60));
  const q = bank.find((entry) =>
    entry.line2 === undefined ? reads(row6 || row7, entry.line1) : reads(row6, entry.line1) && reads(row7, entry.line2),
  );
  if (!q) throw new Error(`no question of the bank reads "${row6 || row7}" on the screen:\n${lines.join("\n")}`);
  return q;
}

// The key that answers `q` right, or a key that answers it wrong.
export function answerKey(q, right) {
  const position = rightPosition(q.number);
  if (right) return String(position);
  return String(position === 1 ? 2 : 1);
}
