// The page around the game: it loads the game's data, fonts and the player's stored files before
// the program starts, scales the picture, switches full screen, keeps the player's files in the
// browser's storage and shows the game's state on the canvas for tests and assistive tools.
"use strict";
(function () {
  const script = document.currentScript;
  // Content-hashed names of the site's files ("quorvel.wasm" -> "quorvel.1a2b3c.wasm").
  const files = JSON.parse(script.dataset.files);
  const canvas = document.getElementById("canvas");
  const stage = document.getElementById("stage");
  const status = document.getElementById("status");
  const params = new URLSearchParams(location.search);

  function fit() {
    const width = stage.clientWidth, height = stage.clientHeight;
    let scale = Math.min(width / 800, height / 600);
    // A whole-number scale keeps every pixel square and sharp; take it when it is close.
    const whole = Math.floor(scale);
    if (whole >= 1 && scale - whole < 0.25) scale = whole;
    canvas.classList.toggle("whole", scale === Math.floor(scale));
    canvas.style.width = Math.floor(800 * scale) + "px";
    canvas.style.height = Math.floor(600 * scale) + "px";
  }
  addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  fit();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return false;
    }
    stage.requestFullscreen().catch(() => {});
    return true;
  }
  document.getElementById("fullscreen").addEventListener("click", () => {
    toggleFullScreen();
    canvas.focus();
  });

  function savePlayerFiles() {
    Module.FS.syncfs(false, (error) => {
      if (error) console.warn("quorvel: cannot keep the player's files:", error);
    });
  }
  // Whatever changed since the last screen is kept when the page goes away too.
  addEventListener("pagehide", savePlayerFiles);

  function load(name) {
    const element = document.createElement("script");
    element.src = files[name];
    element.async = false;
    document.body.appendChild(element);
  }

  window.Module = {
    canvas: canvas,
    locateFile: (name) => files[name] || name,
    // ?watch=ID plays the tape of that verified score; &speed=N starts it at N times.
    arguments: params.has("watch") ? ["--watch", "/watch.tape", params.get("speed") || "1"] : [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    quorvelPage: {
      toggleFullScreen: toggleFullScreen,
      savePlayerFiles: savePlayerFiles,
      showState: (state, score, closed) => {
        canvas.dataset.state = state;
        canvas.dataset.score = score;
        if (closed) status.textContent = "Thanks for playing. Reload the page to play again.";
      },
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir("/player");
      FS.mount(Module.IDBFS || IDBFS, {}, "/player");
      Module.addRunDependency("player files");
      FS.syncfs(true, (error) => {
        if (error) console.warn("quorvel: the player's stored files cannot be read:", error);
        Module.removeRunDependency("player files");
      });
      if (params.has("watch")) {
        Module.addRunDependency("tape");
        fetch("/cgi/tape?id=" + encodeURIComponent(params.get("watch")))
          .then((answer) => {
            if (!answer.ok) throw new Error(answer.status === 404 ? "not a verified score" : "HTTP " + answer.status);
            return answer.arrayBuffer();
          })
          .then((tape) => {
            FS.writeFile("/watch.tape", new Uint8Array(tape));
            status.textContent = "Replay: keys 1 to 4 or Left and Right set the speed.";
            Module.removeRunDependency("tape");
          })
          .catch((error) => { status.textContent = "This game cannot be watched: " + error.message + "."; });
      }
      // The game's faces under the names it asks for, as the desktop's font file maps them.
      Module.addRunDependency("fonts");
      Promise.all(files.fonts.map(([family, file, weight]) => {
        const face = new FontFace(family, "url(" + file + ")", {weight: weight});
        document.fonts.add(face);
        return face.load();
      })).catch((error) => console.warn("quorvel: a font did not load:", error))
        .finally(() => Module.removeRunDependency("fonts"));
    }],
    onRuntimeInitialized: () => {
      if (!params.has("watch"))
        status.textContent = "Arrows walk, Ctrl opens, Space takes, P pauses, Alt+Enter: full screen.";
      canvas.focus();
    },
  };
  load("data.js");
  load("quorvel.js");
})();
