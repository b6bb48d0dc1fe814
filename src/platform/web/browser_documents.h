// The documents folder of the page lives in IndexedDB: pre.js reads it back before the game
// starts and copies it there after every change. This side tells the durability of the folder
// (durability.h) what those copies say, so that a save is done only once its copy has committed,
// and a copy that failed goes the way of a failed save. Without IndexedDB the folder lives in
// memory only, which the page says once in its console.
#pragma once

namespace platform {

// Hands the folder's durability to the page's copies (or to memory only); once, at the start.
void listenToDocumentCopies();

}  // namespace platform
