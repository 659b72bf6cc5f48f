// The browser cockpit: the windows the cockpit has open, each made of its gauges' pictures at
// their placed rectangles; the mouse sent back in window pixels; the cockpit's sounds played
// with the Web Audio API; the state inspector.
//
// The server pushes one `frame` event a tick (18 a second) with what changed: the frame, the
// open windows, the pictures drawn anew (placement and version) and the sounds. The page fetches
// only the pictures that changed, one at a time per placement, always the latest it has heard
// of; a picture that arrives late is simply overtaken.
'use strict';

(() => {
  const desk = document.getElementById('desk');
  const statusText = document.getElementById('status');
  const zoomSelect = document.getElementById('zoom');

  const MOUSE_LEFT = 0x20000000;
  const MOUSE_RIGHT = 0x80000000;
  const MOUSE_MOVE = 0x00400000;

  const cockpit = {
    session: 0,
    layout: null,          // /layout.json of the session
    event: null,           // the last frame event
    open: [],              // the open windows' idents
    windows: new Map(),    // ident -> { info, el, face }
    pictures: new Map(),   // placement -> { wanted, shown, loading, failed, img }
    placements: new Map(), // placement -> { info, window }
    ready: false,          // the layout is shown and every open window's pictures have arrived once
  };

  // ------------------------------------------------------------------------------------------
  // Talking to the server

  async function post(path, body) {
    const response = await fetch(path, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    });
    const answer = await response.json().catch(() => ({}));
    if (!response.ok) throw new Error(answer.error || `${path}: ${response.status}`);
    return answer;
  }

  function report(error) {
    statusText.textContent = String(error.message || error);
  }

  // Mouse events go one after the other, in the order they happened: a button's down must
  // reach the cockpit before its up.
  let mouseQueue = Promise.resolve();
  function sendMouse(body) {
    mouseQueue = mouseQueue.then(() => post('mouse', body)).catch(report);
    return mouseQueue;
  }

  // Pointer movement: the latest position only, one request at a time.
  let pendingMove = null;
  let moveInFlight = false;
  function sendMove(body) {
    pendingMove = body;
    if (moveInFlight) return;
    moveInFlight = true;
    const next = () => {
      if (pendingMove === null) {
        moveInFlight = false;
        return;
      }
      const move = pendingMove;
      pendingMove = null;
      sendMouse(move).then(next);
    };
    next();
  }

  // ------------------------------------------------------------------------------------------
  // Windows and pictures

  function zoom() {
    return Number(zoomSelect.value) || 1;
  }

  function px(value) {
    return `calc(var(--zoom) * ${value}px)`;
  }

  function pictureUrl(placement, version) {
    return `gauge/${placement}.png?v=${version}`;
  }

  function makeImg(placement) {
    const p = cockpit.placements.get(placement).info;
    const img = new Image();
    img.alt = '';
    img.draggable = false;
    img.dataset.placement = String(placement);
    img.dataset.gauge = p.gauge;
    img.style.left = px(p.x);
    img.style.top = px(p.y);
    img.style.width = px(p.width);
    img.style.height = px(p.height);
    return img;
  }

  function buildWindows(layout) {
    desk.replaceChildren();
    cockpit.windows.clear();
    cockpit.placements.clear();
    let cascade = 0;
    for (const info of layout.windows) {
      const el = document.createElement('section');
      el.className = 'window' + (info.always_open ? ' main' : '');
      el.dataset.ident = String(info.ident);
      el.dataset.name = info.name;
      el.hidden = true;
      const title = document.createElement('header');
      title.className = 'title';
      const caption = document.createElement('span');
      caption.textContent = info.title;
      title.append(caption);
      if (!info.always_open) {
        const close = document.createElement('button');
        close.className = 'close';
        close.title = 'close this window in the cockpit';
        close.textContent = '×';
        close.addEventListener('pointerdown', (e) => e.stopPropagation());
        close.addEventListener('click', () => post('window', { window: info.ident, open: false }).catch(report));
        // First in the bar: a window wider than the desk still shows it.
        title.prepend(close);
        makeMovable(el, title);
        el.style.left = `${80 + 28 * (cascade % 12)}px`;
        el.style.top = `${60 + 28 * (cascade % 12)}px`;
        cascade += 1;
      }
      const face = document.createElement('div');
      face.className = 'face';
      face.style.width = px(info.width);
      face.style.height = px(info.height);
      el.append(title, face);
      desk.append(el);
      const win = { info, el, face, shownOnce: false };
      cockpit.windows.set(info.ident, win);
      for (const p of info.placements) cockpit.placements.set(p.index, { info: p, window: win });
      for (const p of info.placements) {
        const img = makeImg(p.index);
        face.append(img);
        const picture = picture_of(p.index);
        picture.img = img;
        picture.shown = 0;
      }
      attachMouse(win);
      el.addEventListener('pointerdown', () => toFront(el), true);
    }
  }

  let topZ = 10;
  function toFront(el) {
    if (el.classList.contains('main')) return;
    topZ += 1;
    el.style.zIndex = String(topZ);
  }

  function makeMovable(el, handle) {
    handle.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      const startX = e.clientX;
      const startY = e.clientY;
      const left = el.offsetLeft;
      const top = el.offsetTop;
      handle.setPointerCapture(e.pointerId);
      const move = (m) => {
        el.style.left = `${Math.max(0, left + m.clientX - startX)}px`;
        el.style.top = `${Math.max(0, top + m.clientY - startY)}px`;
      };
      const end = () => {
        handle.removeEventListener('pointermove', move);
        handle.removeEventListener('pointerup', end);
        handle.removeEventListener('pointercancel', end);
      };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', end);
      handle.addEventListener('pointercancel', end);
    });
  }

  function picture_of(placement) {
    let picture = cockpit.pictures.get(placement);
    if (!picture) {
      picture = { wanted: 0, shown: 0, loading: false, failed: 0, img: null };
      cockpit.pictures.set(placement, picture);
    }
    return picture;
  }

  // Fetches the latest picture heard of for a placement, if it shows and is not being fetched.
  function fetchPicture(placement) {
    const picture = picture_of(placement);
    const where = cockpit.placements.get(placement);
    if (!picture.img || !where || where.window.el.hidden) return;
    if (picture.loading || picture.wanted === 0 || picture.wanted === picture.shown) return;
    if (picture.wanted === picture.failed) return;
    const version = picture.wanted;
    const img = makeImg(placement);
    picture.loading = true;
    img.src = pictureUrl(placement, version);
    img.decode()
      .then(() => {
        if (picture.img && picture.img.isConnected) picture.img.replaceWith(img);
        picture.img = img;
        picture.shown = version;
      })
      .catch(() => {
        picture.failed = version;
      })
      .finally(() => {
        picture.loading = false;
        fetchPicture(placement);
        checkReady();
      });
  }

  function showWindows() {
    for (const [ident, win] of cockpit.windows) {
      const open = cockpit.open.includes(ident);
      if (open === !win.el.hidden) continue;
      win.el.hidden = !open;
      if (open) {
        if (!win.info.always_open) {
          // Where the user can see it: over the part of the desk in view.
          if (!win.shownOnce) {
            win.el.style.left = `${desk.scrollLeft + parseInt(win.el.style.left, 10)}px`;
            win.el.style.top = `${desk.scrollTop + parseInt(win.el.style.top, 10)}px`;
          }
          toFront(win.el);
        }
        win.shownOnce = true;
        for (const p of win.info.placements) fetchPicture(p.index);
      }
    }
  }

  function checkReady() {
    if (cockpit.ready || !cockpit.layout) return;
    for (const ident of cockpit.open) {
      const win = cockpit.windows.get(ident);
      if (!win) continue;
      for (const p of win.info.placements) {
        const picture = cockpit.pictures.get(p.index);
        if (picture && picture.wanted !== 0 && picture.shown === 0 && picture.failed === 0) return;
      }
    }
    cockpit.ready = true;
  }

  // ------------------------------------------------------------------------------------------
  // The mouse

  // A pointer position as the window's pixel.
  function windowPixel(win, e) {
    const rect = win.face.getBoundingClientRect();
    const x = Math.floor(((e.clientX - rect.left) * win.info.width) / rect.width);
    const y = Math.floor(((e.clientY - rect.top) * win.info.height) / rect.height);
    return {
      x: Math.min(Math.max(x, 0), win.info.width - 1),
      y: Math.min(Math.max(y, 0), win.info.height - 1),
    };
  }

  // The box under a window pixel: the gauge drawn last there, then its first box in list
  // order, as the cockpit finds them.
  function boxAt(win, pt) {
    const placements = win.info.placements;
    for (let i = placements.length - 1; i >= 0; i -= 1) {
      const p = placements[i];
      if (pt.x < p.x || pt.y < p.y || pt.x >= p.x + p.width || pt.y >= p.y + p.height) continue;
      for (const b of p.boxes) {
        const [x, y, w, h, cursor, flags] = b;
        if (pt.x >= x && pt.y >= y && pt.x < x + w && pt.y < y + h) return { cursor, flags, placement: p };
      }
      return null;
    }
    return null;
  }

  function setCursor(face, cursor) {
    const wanted = cursor && cursor !== 'normal' ? `cursor-${cursor}` : '';
    if (face.dataset.cursor === wanted) return;
    if (face.dataset.cursor) face.classList.remove(face.dataset.cursor);
    if (wanted) face.classList.add(wanted);
    face.dataset.cursor = wanted;
  }

  function attachMouse(win) {
    const { face } = win;
    const ident = win.info.ident;
    let leftDown = false;
    face.addEventListener('contextmenu', (e) => e.preventDefault());
    face.addEventListener('pointerdown', (e) => {
      audio.wake();
      const pt = windowPixel(win, e);
      if (e.button === 0) {
        leftDown = true;
        face.setPointerCapture(e.pointerId);
        sendMouse({ window: ident, x: pt.x, y: pt.y, action: 'down' });
      } else if (e.button === 2) {
        sendMouse({ window: ident, x: pt.x, y: pt.y, action: 'right' });
      }
      e.preventDefault();
    });
    const up = (e) => {
      if (e.button !== 0 || !leftDown) return;
      leftDown = false;
      sendMouse({ action: 'up' });
    };
    face.addEventListener('pointerup', up);
    face.addEventListener('pointercancel', up);
    face.addEventListener('pointermove', (e) => {
      const pt = windowPixel(win, e);
      const box = boxAt(win, pt);
      setCursor(face, box ? box.cursor : '');
      // Only the boxes that take pointer movement hear of it.
      if (box && (box.flags & MOUSE_MOVE) !== 0 && !leftDown) sendMove({ window: ident, x: pt.x, y: pt.y, action: 'move' });
    });
  }

  // ------------------------------------------------------------------------------------------
  // Sound: the cockpit's recordings played as it plays them

  const audio = {
    context: null,
    master: null,
    buffers: new Map(),   // name -> AudioBuffer
    playing: new Map(),   // name -> { source, gain, looping }
    seen: new Map(),      // name -> { starts, stops } last heard of, this session
    session: 0,
    log: [],              // every start and stop, for whoever wants to know (tests among them)
    on: true,
    loaded: null,

    init() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.master = this.context.createGain();
      this.master.connect(this.context.destination);
      this.context.addEventListener('statechange', () => updateSoundButton());
    },

    load(names) {
      if (!this.context) return Promise.resolve();
      this.loaded = Promise.all(
        names.map((name) =>
          fetch(`sound/${name}.wav`)
            .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`${name}: ${r.status}`))))
            .then((bytes) => this.context.decodeAudioData(bytes))
            .then((buffer) => this.buffers.set(name, buffer))
            .catch((error) => this.log.push({ name, at: Date.now(), failed: String(error.message || error) }))
        )
      );
      return this.loaded;
    },

    // A user's gesture lets the page make sound.
    wake() {
      if (this.context && this.on && this.context.state === 'suspended') this.context.resume();
    },

    setOn(on) {
      this.on = on;
      if (!this.context) return;
      this.master.gain.value = on ? 1 : 0;
      if (on) this.context.resume();
      updateSoundButton();
    },

    gain(volume) {
      return Math.pow(10, volume / 2000);  // hundredths of a decibel
    },

    newSession(session) {
      if (session === this.session) return;
      this.session = session;
      for (const name of [...this.playing.keys()]) this.stop(name, null);
      this.seen.clear();
    },

    update(sound, event) {
      const before = this.seen.get(sound.name);
      this.seen.set(sound.name, { starts: sound.starts, stops: sound.stops });
      const node = this.playing.get(sound.name);
      if (!before) {
        // Joining while it plays: a loop is heard from here on; a short once-play is let go.
        if (sound.playing && sound.looping) this.start(sound, event, 0);
        return;
      }
      if (sound.starts > before.starts) {
        this.start(sound, event, sound.offset);
      } else if (sound.playing && sound.looping && !node) {
        this.start(sound, event, 0);
      } else if (node && sound.playing && node.looping !== sound.looping) {
        node.source.loop = sound.looping;
        node.looping = sound.looping;
      }
      const current = this.playing.get(sound.name);
      if (current) {
        if (sound.stops > before.stops || (current.looping && !sound.playing)) {
          this.stop(sound.name, event);
        } else {
          current.gain.gain.value = this.gain(sound.volume);
        }
      }
    },

    start(sound, event, offset) {
      const entry = {
        name: sound.name, at: Date.now(), time: event.time, frame: event.frame,
        looping: sound.looping, volume: sound.volume, offset,
      };
      const buffer = this.buffers.get(sound.name);
      if (!this.context || !buffer) {
        entry.skipped = this.context ? 'not loaded' : 'no Web Audio';
        this.log.push(entry);
        return;
      }
      entry.context = this.context.state;
      if (this.context.state !== 'running' && !sound.looping) {
        // Heard only once the page may make sound: a click then would come late.
        entry.skipped = 'the page may not make sound yet';
        this.log.push(entry);
        return;
      }
      this.stop(sound.name, null);
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = sound.looping;
      const gain = this.context.createGain();
      gain.gain.value = this.gain(sound.volume);
      source.connect(gain).connect(this.master);
      const from = buffer.duration > 0 ? Math.min(Math.max(offset, 0), buffer.duration) % buffer.duration : 0;
      source.start(0, from);
      const node = { source, gain, looping: sound.looping };
      source.onended = () => {
        if (this.playing.get(sound.name) === node) this.playing.delete(sound.name);
      };
      this.playing.set(sound.name, node);
      entry.started = true;
      this.log.push(entry);
    },

    stop(name, event) {
      const node = this.playing.get(name);
      if (!node) return;
      this.playing.delete(name);
      try {
        node.source.stop();
      } catch (_) {
        // already ended
      }
      if (event) this.log.push({ name, at: Date.now(), time: event.time, frame: event.frame, stopped: true });
    },
  };

  const soundButton = document.getElementById('sound');
  function updateSoundButton() {
    const running = audio.context && audio.context.state === 'running';
    soundButton.textContent = !audio.context ? 'No sound' : audio.on ? (running ? 'Sound on' : 'Sound: click to hear') : 'Sound off';
    soundButton.classList.toggle('on', Boolean(audio.on && running));
  }
  soundButton.addEventListener('click', () => {
    if (!audio.context) return;
    const running = audio.context.state === 'running';
    audio.setOn(!(audio.on && running));
  });
  document.addEventListener('pointerdown', () => audio.wake(), true);

  // What a test or a curious user can read of the audio layer.
  window.__cockpitAudio = {
    get log() { return audio.log; },
    get state() { return audio.context ? audio.context.state : 'none'; },
    get loaded() { return [...audio.buffers.keys()]; },
    get playing() { return [...audio.playing.keys()]; },
    ready: () => audio.loaded || Promise.resolve(),
  };

  // ------------------------------------------------------------------------------------------
  // Frame events

  let layoutLoading = null;

  async function loadLayout(session) {
    const response = await fetch('layout.json');
    const layout = await response.json();
    cockpit.layout = layout;
    cockpit.ready = false;
    buildWindows(layout);
    showWindows();
    checkReady();
    if (layout.session !== session) cockpit.session = layout.session;
  }

  function onFrame(event) {
    cockpit.event = event;
    // The recordings, once: the first event names every sound.
    if (!audio.loaded && event.full) audio.load(event.sounds.map((s) => s.name));
    if (event.session !== cockpit.session) {
      cockpit.session = event.session;
      cockpit.pictures.clear();
      audio.newSession(event.session);
      layoutLoading = loadLayout(event.session).catch(report);
    }
    for (const [placement, version] of event.pictures) {
      const picture = picture_of(placement);
      picture.wanted = version;
    }
    for (const sound of event.sounds) audio.update(sound, event);
    cockpit.open = event.windows;
    if (cockpit.layout && cockpit.layout.session === event.session) {
      showWindows();
      for (const [placement] of event.pictures) fetchPicture(placement);
      checkReady();
    } else if (layoutLoading) {
      layoutLoading.then(() => {
        showWindows();
        for (const placement of cockpit.pictures.keys()) fetchPicture(placement);
      });
    }
    if (event.stats) cockpit.stats = event.stats;
    showStatus();
  }

  const pauseButton = document.getElementById('pause');
  function showStatus() {
    const e = cockpit.event;
    if (!e) return;
    const rate = cockpit.stats ? cockpit.stats.frame_rate.toFixed(1) : '…';
    const tick = cockpit.stats ? cockpit.stats.tick_ms.mean.toFixed(2) : '…';
    statusText.textContent =
      `frame ${e.frame} · ${rate} frames/s · ${e.speed}× · ${e.paused ? 'paused' : 'running'} · tick ${tick} ms` +
      (e.error ? ` · ${e.error}` : '');
    pauseButton.textContent = e.paused ? 'Run' : 'Pause';
    pauseButton.setAttribute('aria-pressed', String(e.paused));
    for (const [id, speed] of [['speed1', 1], ['speed4', 4]]) {
      document.getElementById(id).setAttribute('aria-pressed', String(e.speed === speed));
    }
  }

  function connect() {
    const source = new EventSource('events');
    source.addEventListener('frame', (e) => {
      try {
        onFrame(JSON.parse(e.data));
      } catch (error) {
        report(error);
      }
    });
    source.addEventListener('error', () => {
      statusText.textContent = 'the cockpit is not answering: trying again…';
    });
  }

  // ------------------------------------------------------------------------------------------
  // Controls

  pauseButton.addEventListener('click', () => {
    const paused = cockpit.event && cockpit.event.paused;
    post('control', { action: paused ? 'run' : 'pause' }).catch(report);
  });
  document.getElementById('step').addEventListener('click', () => post('control', { action: 'step' }).catch(report));
  document.getElementById('speed1').addEventListener('click', () => post('control', { action: 'speed', speed: 1 }).catch(report));
  document.getElementById('speed4').addEventListener('click', () => post('control', { action: 'speed', speed: 4 }).catch(report));
  document.getElementById('cold').addEventListener('click', () => post('restart', { start: 'cold' }).catch(report));
  document.getElementById('easy').addEventListener('click', () => post('restart', { start: 'easy' }).catch(report));
  zoomSelect.addEventListener('change', () => document.documentElement.style.setProperty('--zoom', String(zoom())));

  // ------------------------------------------------------------------------------------------
  // The state inspector: polled a few times a second while it is shown

  const inspector = document.getElementById('inspector');
  const inspectButton = document.getElementById('inspect');
  const filterInput = document.getElementById('filter');
  let inspecting = false;
  const lastValues = new Map();

  function formatValue(value) {
    if (typeof value !== 'number') return String(value);
    if (Number.isInteger(value)) return String(value);
    return Number(value.toPrecision(8)).toString();
  }

  function fillTable(id, rows, keyOf, cells, valueColumn) {
    const body = document.querySelector(`#${id} tbody`);
    const fragment = document.createDocumentFragment();
    for (const row of rows) {
      const tr = document.createElement('tr');
      const key = keyOf(row);
      if (key !== null) {
        tr.dataset.name = key;
        const value = row[valueColumn];
        const previous = lastValues.get(`${id}:${key}`);
        if (previous !== undefined && previous !== value) tr.classList.add('changed');
        lastValues.set(`${id}:${key}`, value);
      }
      cells(row).forEach((text, i) => {
        const td = document.createElement('td');
        td.textContent = text;
        if (i === valueColumn) td.className = 'value';
        tr.append(td);
      });
      fragment.append(tr);
    }
    body.replaceChildren(fragment);
  }

  async function inspect() {
    while (inspecting) {
      const started = performance.now();
      try {
        const response = await fetch(`state.json?filter=${encodeURIComponent(filterInput.value.trim())}`);
        const d = await response.json();
        if (!response.ok) throw new Error(d.error || response.status);
        document.getElementById('inspector-frame').textContent = `frame ${d.frame}`;
        fillTable('fields', d.fields, (r) => r[0], (r) => [r[0], r[1], formatValue(r[2])], 2);
        fillTable('tokens', d.tokens, (r) => r[0], (r) => [r[0], r[1], r[2], formatValue(r[3])], 3);
        fillTable('named', d.named, (r) => r[0], (r) => [r[0], formatValue(r[1])], 1);
        fillTable('keys', d.keys, () => null, (r) => [r[0], String(r[1]), String(r[2])], -1);
        document.getElementById('fields-count').textContent = `${d.fields.length} of ${d.totals.fields}`;
        document.getElementById('tokens-count').textContent = `${d.tokens.length} of ${d.totals.tokens}`;
        document.getElementById('named-count').textContent = `${d.named.length} of ${d.totals.named}`;
        document.getElementById('keys-count').textContent = `${d.keys.length} shown, ${d.keys_total} this session`;
        inspector.dataset.frame = String(d.frame);
      } catch (error) {
        document.getElementById('inspector-frame').textContent = String(error.message || error);
      }
      const spent = performance.now() - started;
      await new Promise((resolve) => setTimeout(resolve, Math.max(50, 250 - spent)));
    }
  }

  inspectButton.addEventListener('click', () => {
    inspecting = !inspecting;
    inspector.hidden = !inspecting;
    inspectButton.setAttribute('aria-pressed', String(inspecting));
    if (inspecting) inspect();
  });
  filterInput.addEventListener('input', () => lastValues.clear());

  // What a test can read of the page.
  window.__cockpit = {
    get ready() { return cockpit.ready; },
    get layout() { return cockpit.layout; },
    get event() { return cockpit.event; },
    get open() { return cockpit.open; },
    shown(placement) {
      const picture = cockpit.pictures.get(placement);
      return picture ? picture.shown : 0;
    },
  };

  audio.init();
  updateSoundButton();
  connect();
})();
