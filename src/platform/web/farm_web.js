// The browser's side of the web platform: text drawn by the canvas, sound
// through Web Audio, the fonts loaded before the first frame.
mergeInto(LibraryManager.library, {
  $FarmWeb__deps: ['$GL', '$FS'],
  $FarmWeb: {
    canvas: null,
    ctx2d: null,
    fonts: {},  // name -> CSS family, once loaded
    audio: null,

    // The line height of a font at 100px, measured once per font.
    metrics: {},
    fontMetrics: function (family) {
      var m = FarmWeb.metrics[family];
      if (m) return m;
      var c = FarmWeb.context();
      c.font = '100px ' + family;
      var t = c.measureText('Hg');
      var ascent = t.fontBoundingBoxAscent, descent = t.fontBoundingBoxDescent;
      if (!(ascent > 0)) { ascent = 80; descent = 20; }
      m = { ascent: ascent / 100, descent: descent / 100 };
      FarmWeb.metrics[family] = m;
      return m;
    },
    context: function () {
      if (!FarmWeb.ctx2d) {
        FarmWeb.canvas = document.createElement('canvas');
        FarmWeb.ctx2d = FarmWeb.canvas.getContext('2d', { willReadFrequently: false });
      }
      return FarmWeb.ctx2d;
    },
    family: function (name) {
      // The fallback draws what the font lacks, as on the desktop.
      var stack = [];
      if (FarmWeb.fonts[name]) stack.push(FarmWeb.fonts[name]);
      if (FarmWeb.fonts['DejaVuSans']) stack.push(FarmWeb.fonts['DejaVuSans']);
      stack.push('sans-serif');
      return stack.join(', ');
    },

    sound: function () {
      var a = FarmWeb.audio;
      if (a) return a;
      var Context = window.AudioContext || window.webkitAudioContext;
      a = FarmWeb.audio = { ctx: null, master: null, buffers: {}, sources: new Map(), listener: 1 };
      if (!Context) return a;
      a.ctx = new Context();
      a.master = a.ctx.createGain();
      a.master.connect(a.ctx.destination);
      // Browsers start sound only from a player's gesture.
      var resume = function () {
        if (a.ctx.state !== 'running' && document.visibilityState !== 'hidden') a.ctx.resume();
      };
      ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
        window.addEventListener(type, resume, { capture: true, passive: true });
      });
      // Silence while the page is hidden (another app or tab in front, the
      // phone locked): the level pauses, and the music must not play on.
      // Sound comes back with the page only if it was playing when it went.
      var hiddenWhilePlaying = false;
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') {
          if (a.ctx.state === 'running') {
            hiddenWhilePlaying = true;
            a.ctx.suspend();
          }
        } else if (hiddenWhilePlaying) {
          hiddenWhilePlaying = false;
          a.ctx.resume();
        }
      });
      // For the page's tests: the context, and the voices by sound source.
      Module.farmAudioContext = a.ctx;
      Module.farmSound = a;
      return a;
    },
    // Calls back with the decoded clip, or null when it cannot be decoded.
    buffer: function (path, done) {
      var a = FarmWeb.sound();
      var entry = a.buffers[path];
      if (!entry) {
        entry = a.buffers[path] = { buffer: undefined, waiting: [] };
        var bytes = FS.readFile(path);
        a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length),
          function (buffer) {
            entry.buffer = buffer;
            entry.waiting.forEach(function (f) { f(buffer); });
            entry.waiting = [];
          },
          function () {
            console.warn('sound ' + path + ' cannot be decoded; it stays silent');
            entry.buffer = null;
            entry.waiting.forEach(function (f) { f(null); });
            entry.waiting = [];
          });
      }
      if (entry.buffer !== undefined) done(entry.buffer); else entry.waiting.push(done);
    },
    start: function (path, volume, loop, into) {
      var a = FarmWeb.sound();
      if (!a.ctx) return null;
      var voice = { node: null, gain: a.ctx.createGain(), playing: true, stopped: false };
      voice.gain.gain.value = volume;
      voice.gain.connect(into || a.master);
      FarmWeb.buffer(path, function (buffer) {
        if (voice.stopped) return;
        if (!buffer) { voice.playing = false; return; }
        var node = a.ctx.createBufferSource();
        node.buffer = buffer;
        node.loop = !!loop;
        node.connect(voice.gain);
        node.onended = function () {
          if (voice.node !== node) return;
          voice.playing = false;
          if (voice.oneShot) voice.gain.disconnect();  // nothing holds it any more
        };
        voice.node = node;
        node.start();
      });
      return voice;
    },
    halt: function (voice) {
      voice.stopped = true;
      voice.playing = false;
      if (voice.node) {
        voice.node.onended = null;
        try { voice.node.stop(); } catch (e) { }
        voice.node.disconnect();
      }
      voice.gain.disconnect();
    },
  },

  farm_text_texture__deps: ['$FarmWeb'],
  farm_text_texture: function (text, font, pixels, rgb, outline, outlineWidth, size) {
    var line = UTF8ToString(text), family = FarmWeb.family(UTF8ToString(font));
    var m = FarmWeb.fontMetrics(family);
    // Sized so a line is `pixels` tall, as the desktop sizes its fonts.
    var px = pixels / (m.ascent + m.descent);
    var c = FarmWeb.context();
    c.font = px + 'px ' + family;
    var width = Math.max(1, Math.ceil(c.measureText(line).width)) + 2 * outlineWidth;
    var height = Math.max(1, Math.ceil(pixels)) + 2 * outlineWidth;
    var canvas = FarmWeb.canvas;
    canvas.width = width;
    canvas.height = height;
    c.font = px + 'px ' + family;  // resizing the canvas resets its state
    c.textBaseline = 'alphabetic';
    c.clearRect(0, 0, width, height);
    var x = outlineWidth, y = outlineWidth + m.ascent * px;
    if (outlineWidth > 0) {
      c.lineJoin = 'round';
      c.lineWidth = 2 * outlineWidth;
      c.strokeStyle = 'rgb(' + (outline >>> 24) + ',' + ((outline >>> 16) & 255) + ',' + ((outline >>> 8) & 255) + ')';
      c.strokeText(line, x, y);
    }
    c.fillStyle = 'rgb(' + ((rgb >>> 16) & 255) + ',' + ((rgb >>> 8) & 255) + ',' + (rgb & 255) + ')';
    c.fillText(line, x, y);
    var gl = GLctx;
    var texture = gl.createTexture();
    if (!texture) return 0;
    var id = GL.getNewId(GL.textures);
    texture.name = id;
    GL.textures[id] = texture;
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
    return id;
  },

  // Loads every font of the assets' fonts folder, then calls `then`.
  farm_load_fonts__deps: ['$FarmWeb'],
  farm_load_fonts: function (folder, then) {
    var dir = UTF8ToString(folder);
    var names = [];
    try { names = FS.readdir(dir).filter(function (n) { return /\.ttf$/i.test(n); }); } catch (e) { }
    var loads = names.map(function (file) {
      var name = file.replace(/\.ttf$/i, '');
      var family = '"farm-' + name + '"';
      var face = new FontFace('farm-' + name, FS.readFile(dir + '/' + file));
      document.fonts.add(face);
      return face.load().then(function () { FarmWeb.fonts[name] = family; },
        function () { console.warn('font ' + dir + '/' + file + ' cannot be loaded'); });
    });
    FarmWeb.sound();
    Promise.all(loads).then(function () { {{{ makeDynCall('v', 'then') }}}(); });
  },

  // A number given in the page's address (?seed=7&fps=60), else NaN.
  farm_page_option: function (name) {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    return v === null || v === '' ? NaN : Number(v);
  },

  // A text given in the page's address, as a new C string (null when absent).
  farm_page_text: function (name) {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    return v === null ? 0 : allocateUTF8(v);
  },

  farm_audio_play__deps: ['$FarmWeb'],
  farm_audio_play: function (source, path, volume, loop) {
    var a = FarmWeb.sound();
    var old = a.sources.get(source);
    if (old) FarmWeb.halt(old);
    var voice = FarmWeb.start(UTF8ToString(path), volume, loop);
    if (voice) a.sources.set(source, voice); else a.sources.delete(source);
  },
  farm_audio_stop__deps: ['$FarmWeb'],
  farm_audio_stop: function (source) {
    var a = FarmWeb.sound();
    var voice = a.sources.get(source);
    if (!voice) return;
    FarmWeb.halt(voice);
    a.sources.delete(source);
  },
  farm_audio_is_playing__deps: ['$FarmWeb'],
  farm_audio_is_playing: function (source) {
    var voice = FarmWeb.sound().sources.get(source);
    return voice && voice.playing ? 1 : 0;
  },
  farm_audio_one_shot__deps: ['$FarmWeb'],
  farm_audio_one_shot: function (path, volume) {
    var voice = FarmWeb.start(UTF8ToString(path), volume, false);
    if (voice) voice.oneShot = true;
  },
  farm_audio_listener__deps: ['$FarmWeb'],
  farm_audio_listener: function (volume) {
    var a = FarmWeb.sound();
    a.listener = volume;
    if (a.master) a.master.gain.value = volume;
  },
});
