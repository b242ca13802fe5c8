// The page's handle on the running game: `ready` settles once the first scene
// is up, `dump()` gives the same JSON state dump as a headless run.
window.Farmstead = window.Farmstead || {};
Farmstead.ready = new Promise(function (resolve) { Farmstead.markReady = resolve; });
Farmstead.dump = function () { return Module.ccall('farm_state_dump', 'string', [], []); };
