//# allFunctionsCalledOnLoad
// Written at the top of orbitalquiz.js: the browser compiles all its functions as it streams in.
